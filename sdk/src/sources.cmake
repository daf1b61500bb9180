# Sources of the camera library. The C entry points go into the shared
# library; everything else into dc120_internal so tests can reach it.
target_sources(dc120 PRIVATE
  src/api.cpp
  src/api_picture.cpp
  src/api_process.cpp
  src/api_samples.cpp
  src/api_dng.cpp
  src/api_status.cpp
  src/DngModuleLoader.cpp
)
target_sources(dc120_internal PRIVATE
  src/CameraState.h src/CameraState.cpp
  src/CfaImage.h
  src/KdcPicture.h
  src/OpenedPicture.h
  src/PictureExif.h src/PictureExif.cpp
)
include(src/read_sources.cmake)
include(src/develop_sources.cmake)
include(src/dng_sources.cmake)
