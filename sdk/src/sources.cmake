# Sources of the camera library. The C entry points go into the shared
# library; everything else into dc120_internal so tests can reach it.
target_sources(dc120 PRIVATE
  src/api.cpp
)
target_sources(dc120_internal PRIVATE
  src/placeholder.cpp
)
