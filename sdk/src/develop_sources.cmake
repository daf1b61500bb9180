# Development stages and the pipeline that joins them. JPEG-packed pictures
# are decoded and JPEG output written through the libjpeg interface of
# libjpeg-turbo (src/JpegCodec.h).
find_package(JPEG REQUIRED)
find_package(Threads REQUIRED)
target_link_libraries(dc120_internal PUBLIC JPEG::JPEG Threads::Threads ${CMAKE_DL_LIBS})
target_sources(dc120_internal PRIVATE
  src/develop/BigBuffer.h
  src/develop/Images.h
  src/develop/KernelIsa.h src/develop/KernelIsa.cpp
  src/develop/StageRunner.h src/develop/StageRunner.cpp
  src/develop/DefectRepair.h src/develop/DefectRepair.cpp
  src/develop/FloatCfa.h src/develop/FloatCfa.cpp
  src/develop/Demosaic.h src/develop/Demosaic.cpp
  src/develop/ToneCurve.h src/develop/ToneCurve.cpp
  src/develop/ColourFringe.h src/develop/ColourFringe.cpp
  src/develop/ColourTone.h src/develop/ColourTone.cpp
  src/develop/WhiteBalance.h src/develop/WhiteBalance.cpp
  src/develop/Resample.h src/develop/Resample.cpp
  src/develop/ColourResample.h src/develop/ColourResample.cpp
  src/develop/Rotation.h src/develop/Rotation.cpp
  src/develop/BitmapWriter.h
  src/develop/ExifBlock.h src/develop/ExifBlock.cpp
  src/develop/JpegWriter.h src/develop/JpegWriter.cpp
  src/develop/BandDeveloper.h src/develop/BandDeveloper.cpp
  src/develop/HalfBandDeveloper.h src/develop/HalfBandDeveloper.cpp
  src/develop/DevelopPipeline.h src/develop/DevelopPipeline.cpp
)
# The pixel loops are written to vectorise; -O2 of GCC 12 only vectorises
# loops with no remainder, so these files get the full optimiser. GCC
# contracts a * b + c into FMA in C++ even with -std=c++20 (only ISO C turns
# that off) wherever a kernel variant's target has FMA: results must not
# depend on the variant, so contraction is off.
get_target_property(_develop_sources dc120_internal SOURCES)
list(FILTER _develop_sources INCLUDE REGEX "src/develop/.*\\.cpp$")
set_source_files_properties(${_develop_sources} TARGET_DIRECTORY dc120_internal PROPERTIES COMPILE_OPTIONS "-O3;-ffp-contract=off")
