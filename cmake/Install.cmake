# Install layout: programs in bin, the component library (with its version
# links) in the library folder, its C header in include, the desktop entry
# with the program icon for application menus, the manual pages and the bash
# completion of tripctl.
#
# Diagnosis loads libtrip.so from ../<libdir> beside its own folder; the
# programs that link the library find it there through their run path.

include(GNUInstallDirs)

set(HEXOR_INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")

foreach(program Diagnosis tripctl hexor-sim)
  if(TARGET ${program})
    set_target_properties(${program} PROPERTIES INSTALL_RPATH "${HEXOR_INSTALL_RPATH}")
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

if(TARGET trip)
  install(TARGETS trip
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/trip/include/zel_trip.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
endif()

if(TARGET Diagnosis)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/diagnosis.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  foreach(size 48 128)
    install(FILES ${PROJECT_SOURCE_DIR}/diagnosis/assets/hexor-diagnosis-${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
      RENAME hexor-diagnosis.png)
  endforeach()
endif()

# Manual pages, installed compressed. gzip -n keeps the name and time out of
# the archive, so that the same page always gives the same file.
find_program(HEXOR_GZIP gzip REQUIRED)
set(HEXOR_MAN_PAGES)
foreach(program Diagnosis tripctl hexor-sim)
  if(TARGET ${program})
    set(page_source ${PROJECT_SOURCE_DIR}/packaging/man/${program}.1)
    set(page ${CMAKE_BINARY_DIR}/man/${program}.1.gz)
    add_custom_command(OUTPUT ${page}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND sh -c "\"$0\" -9 -n -c \"$1\" > \"$2\"" ${HEXOR_GZIP} ${page_source} ${page}
      DEPENDS ${page_source}
      COMMENT "Compressing the manual page ${program}.1"
      VERBATIM)
    list(APPEND HEXOR_MAN_PAGES ${page})
  endif()
endforeach()
if(HEXOR_MAN_PAGES)
  add_custom_target(manpages ALL DEPENDS ${HEXOR_MAN_PAGES})
  install(FILES ${HEXOR_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# The bash completion of tripctl, where bash-completion loads it on demand.
if(TARGET tripctl)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/completion/tripctl.bash
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
    RENAME tripctl)
endif()

# The layout above, checked on a fresh prefix after a build.
if(TARGET Diagnosis AND TARGET trip AND TARGET tripctl AND TARGET hexor-sim)
  add_test(NAME install_layout
    COMMAND ${PROJECT_SOURCE_DIR}/packaging/check_install.sh ${CMAKE_BINARY_DIR} ${CMAKE_INSTALL_LIBDIR})
  set_tests_properties(install_layout PROPERTIES LABELS "install;slow" TIMEOUT 120 RESOURCE_LOCK install_tree)

  # Each manual page lists what its program's --help lists.
  add_test(NAME manual_pages
    COMMAND ${PROJECT_SOURCE_DIR}/packaging/check_manpages.sh ${PROJECT_SOURCE_DIR}/packaging/man
            $<TARGET_FILE:Diagnosis> $<TARGET_FILE:tripctl> $<TARGET_FILE:hexor-sim>)
  set_tests_properties(manual_pages PROPERTIES LABELS "install;slow" TIMEOUT 120)
endif()
