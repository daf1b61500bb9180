# Development stages and the pipeline that joins them. JPEG-packed pictures
# are decoded and JPEG output written through the libjpeg interface of
# libjpeg-turbo (src/JpegCodec.h).
find_package(JPEG REQUIRED)
find_package(Threads REQUIRED)
target_link_libraries(dc120_internal PUBLIC JPEG::JPEG Threads::Threads ${CMAKE_DL_LIBS})
target_sources(dc120_internal PRIVATE
  src/develop/BigBuffer.h
  src/develop/Images.h
  src/develop/Kernels.h src/develop/Kernels.cpp src/develop/kernels/KernelSet.h src/develop/kernels/Tables.h
  src/develop/StageRunner.h src/develop/StageRunner.cpp
  src/develop/DefectRepair.h src/develop/DefectRepair.cpp
  src/develop/FloatCfa.h
  src/develop/Demosaic.h src/develop/Demosaic.cpp
  src/develop/ToneCurve.h src/develop/ToneCurve.cpp
  src/develop/ColourTone.h src/develop/ColourTone.cpp
  src/develop/WhiteBalance.h src/develop/WhiteBalance.cpp
  src/develop/Resample.h src/develop/Resample.cpp
  src/develop/ColourResample.h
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
# that off) wherever the target has FMA: results must not depend on the
# processor, so contraction is off.
set(_develop_options -O3 -ffp-contract=off)
get_target_property(_develop_sources dc120_internal SOURCES)
list(FILTER _develop_sources INCLUDE REGEX "src/develop/.*\\.cpp$")
set_source_files_properties(${_develop_sources} TARGET_DIRECTORY dc120_internal PROPERTIES COMPILE_OPTIONS "${_develop_options}")

# The pixel kernels: one source compiled for baseline x86-64 and again for
# AVX2 (not FMA, whose contraction would change rounding), each into its own
# namespace and kernel table (src/develop/Kernels.h). Other processors
# build only the baseline.
set(_kernel_sources
  src/develop/kernels/ColourFringe.cpp
  src/develop/kernels/ColourResample.cpp
  src/develop/kernels/DefectRepair.cpp
  src/develop/kernels/Demosaic.cpp
  src/develop/kernels/FloatCfa.cpp
  src/develop/kernels/HalfBandCells.cpp
  src/develop/kernels/Resample.cpp
  src/develop/kernels/Table.cpp
  src/develop/kernels/WhiteBalance.cpp
)
set(_kernel_isas baseline)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  list(APPEND _kernel_isas avx2)
  set_property(SOURCE src/develop/Kernels.cpp TARGET_DIRECTORY dc120_internal APPEND PROPERTY COMPILE_DEFINITIONS DC120_AVX2_KERNELS=1)
endif()
foreach(isa IN LISTS _kernel_isas)
  add_library(dc120_kernels_${isa} OBJECT ${_kernel_sources})
  set_target_properties(dc120_kernels_${isa} PROPERTIES POSITION_INDEPENDENT_CODE ON AUTOMOC OFF
                        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(dc120_kernels_${isa} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/include ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_compile_definitions(dc120_kernels_${isa} PRIVATE DC120_BUILDING)
  target_compile_options(dc120_kernels_${isa} PRIVATE ${_develop_options})
  target_link_libraries(dc120_kernels_${isa} PRIVATE pictarn_warnings)
  target_sources(dc120_internal PRIVATE $<TARGET_OBJECTS:dc120_kernels_${isa}>)
endforeach()
if(TARGET dc120_kernels_avx2)
  target_compile_options(dc120_kernels_avx2 PRIVATE -mavx2)
endif()
