# DNG output: the sensor samples and their description written with libtiff
# into memory.
pkg_check_modules(LIBTIFF REQUIRED IMPORTED_TARGET libtiff-4)
target_link_libraries(dc120_dng_internal PUBLIC PkgConfig::LIBTIFF)
target_sources(dc120_dng_internal PRIVATE
  src/dng/DngColour.h src/dng/DngColour.cpp
  src/dng/TiffMemory.h src/dng/TiffMemory.cpp
  src/dng/DngWriter.h src/dng/DngWriter.cpp
)
