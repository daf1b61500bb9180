# Container parser, unpackers, picture information.
target_sources(dc120_internal PRIVATE
  src/ByteReader.h
  src/TiffIfd.h src/TiffIfd.cpp
  src/KdcTags.h
  src/ShotTimeText.h src/ShotTimeText.cpp
  src/KdcParser.cpp
  src/Unpackers.h src/UnpackUncompressed.cpp src/UnpackJpegPacked.cpp src/UnpackCfa.cpp
  src/JpegCodec.h src/JpegCodec.cpp
  src/ShotInfoMapping.h src/ShotInfoMapping.cpp
  src/Thumbnail.h src/Thumbnail.cpp
)
# The JPEG-packed stream's byte swap and sample placing are loops written to
# vectorise, which -O2 of GCC 12 leaves scalar (integer work: the same bytes).
set_source_files_properties(src/UnpackJpegPacked.cpp TARGET_DIRECTORY dc120_internal PROPERTIES COMPILE_OPTIONS "-O3")
