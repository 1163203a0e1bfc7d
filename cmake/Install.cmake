# Install layout: programs in bin, the component library (with its version
# links) in the library folder, its C header in include, and the desktop
# entry with the program icon for application menus.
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

# The layout above, checked on a fresh prefix after a build.
if(TARGET Diagnosis AND TARGET trip AND TARGET tripctl AND TARGET hexor-sim)
  add_test(NAME install_layout
    COMMAND ${PROJECT_SOURCE_DIR}/packaging/check_install.sh ${CMAKE_BINARY_DIR} ${CMAKE_INSTALL_LIBDIR})
  set_tests_properties(install_layout PROPERTIES LABELS "install" TIMEOUT 120)
endif()
