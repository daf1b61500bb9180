# Installs the build into a scratch prefix and checks that every piece lands
# where the installed program looks for it.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(path bin/pictarn bin/kdctool ${LIBDIR}/pictarn/libdc120.so.1 ${LIBDIR}/pictarn/libdc120-dng.so
             share/pictarn/PICTARN.html share/pictarn/PICTARN.en.html share/metainfo/org.pictarn.Pictarn.metainfo.xml share/mime/packages/pictarn.xml
             share/icons/hicolor/scalable/apps/pictarn.svg share/icons/hicolor/256x256/apps/pictarn.png
             share/doc/pictarn/copyright share/doc/pictarn/changelog.gz
             share/applications/pictarn.desktop share/icons/hicolor/48x48/apps/pictarn.png
             share/thumbnailers/pictarn.thumbnailer share/man/man1/pictarn.1.gz share/man/man1/kdctool.1.gz
             share/man/ja/man1/pictarn.1.gz share/man/ja/man1/kdctool.1.gz)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
# The desktop entry is one a desktop accepts.
find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
  execute_process(COMMAND ${VALIDATE} ${PREFIX}/share/applications/pictarn.desktop
                  RESULT_VARIABLE result OUTPUT_VARIABLE problems ERROR_VARIABLE problems)
  if(NOT result EQUAL 0 OR problems)
    message(FATAL_ERROR "desktop-file-validate: ${problems}")
  endif()
else()
  message(STATUS "desktop-file-validate is absent; the desktop entry is not validated")
endif()
# The program finds the library in its private folder and the help in
# ../share/pictarn/.
file(READ_ELF ${PREFIX}/bin/pictarn RUNPATH runpath)
if(NOT runpath STREQUAL "$ORIGIN/../${LIBDIR}/pictarn")
  message(FATAL_ERROR "unexpected run path: ${runpath}")
endif()
file(REMOVE_RECURSE ${PREFIX})
