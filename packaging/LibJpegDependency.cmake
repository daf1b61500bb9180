# The package dependency for the libjpeg the camera library loads at run
# time, computed by dpkg-shlibdeps from a small program linking it (the
# package's own programs do not name it): sets PICTARN_LIBJPEG_DEPENDS, empty
# where dpkg-shlibdeps is absent (no Debian package is built there anyway).
set(PICTARN_LIBJPEG_DEPENDS "")
find_program(PICTARN_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(PICTARN_DPKG_SHLIBDEPS)
  set(probe_dir ${CMAKE_BINARY_DIR}/libjpeg-probe)
  try_compile(probe_built ${probe_dir}/build SOURCES ${CMAKE_CURRENT_LIST_DIR}/LibJpegProbe.c
              CMAKE_FLAGS "-DINCLUDE_DIRECTORIES=${LIBJPEG_INCLUDE_DIRS}"
              LINK_LIBRARIES ${LIBJPEG_LINK_LIBRARIES}
              COPY_FILE ${probe_dir}/probe)
  if(NOT probe_built)
    message(FATAL_ERROR "cannot link a program against libjpeg to find its package")
  endif()
  # dpkg-shlibdeps reads the source package's control file from the folder it runs in.
  file(WRITE ${probe_dir}/debian/control "Source: probe\n\nPackage: probe\nArchitecture: any\n")
  execute_process(COMMAND ${PICTARN_DPKG_SHLIBDEPS} -O probe WORKING_DIRECTORY ${probe_dir}
                  OUTPUT_VARIABLE probe_depends ERROR_QUIET RESULT_VARIABLE probe_result
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT probe_result EQUAL 0)
    message(FATAL_ERROR "dpkg-shlibdeps could not read the libjpeg probe")
  endif()
  # shlibs:Depends=libc6 (>= 2.34), libjpeg62-turbo (>= 1.3.1): keep what is not libc.
  string(REGEX REPLACE "^shlibs:Depends=" "" probe_depends "${probe_depends}")
  string(REPLACE ", " ";" probe_depends "${probe_depends}")
  foreach(dependency IN LISTS probe_depends)
    if(NOT dependency MATCHES "^libc6[ (]")
      list(APPEND PICTARN_LIBJPEG_DEPENDS "${dependency}")
    endif()
  endforeach()
  list(JOIN PICTARN_LIBJPEG_DEPENDS ", " PICTARN_LIBJPEG_DEPENDS)
  message(STATUS "libjpeg, loaded at run time, comes from: ${PICTARN_LIBJPEG_DEPENDS}")
endif()
