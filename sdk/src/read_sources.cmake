# Container parser, unpackers, picture information.
target_sources(dc120_internal PRIVATE
  src/placeholder.cpp
)
