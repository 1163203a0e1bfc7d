# Install layout: programs in bin, the component library (with its version
# links) in the library folder, its C header in include with a pkg-config
# file, the desktop entry with the program icon and the AppStream metadata
# for application menus and software centres, the manual pages and the bash
# completion of tripctl.
#
# Diagnosis loads libtrip.so.1 from ../<libdir> beside its own folder; the
# programs that link the library find it there through their run path.
#
# Every file belongs to one of three install components, which are the
# Debian packages (cmake/Package.cmake): libtrip1 (the library),
# libtrip-dev (header, libtrip.so link, trip.pc) and hexor-tools (the
# programs and their files). cmake --install without --component installs
# all three.

include(GNUInstallDirs)

set(HEXOR_RUNTIME_COMPONENT libtrip1)
set(HEXOR_DEV_COMPONENT libtrip-dev)
set(HEXOR_TOOLS_COMPONENT hexor-tools)

# Where the project lives on the web: the package's Homepage field and the
# addresses in the AppStream metadata.
set(HEXOR_HOMEPAGE "https://hexor-tools.example.org"
  CACHE STRING "Home page of the project (no trailing slash)")

set(HEXOR_INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")

foreach(program Diagnosis tripctl hexor-sim hexor-record-web)
  if(TARGET ${program})
    set_target_properties(${program} PROPERTIES INSTALL_RPATH "${HEXOR_INSTALL_RPATH}")
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
      COMPONENT ${HEXOR_TOOLS_COMPONENT})
  endif()
endforeach()

if(TARGET trip)
  # libtrip.so.1.0.0 and libtrip.so.1 at run time; the libtrip.so link is
  # for building hosts.
  install(TARGETS trip
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
      COMPONENT ${HEXOR_RUNTIME_COMPONENT}
      NAMELINK_COMPONENT ${HEXOR_DEV_COMPONENT}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
      COMPONENT ${HEXOR_RUNTIME_COMPONENT})
  install(FILES ${PROJECT_SOURCE_DIR}/trip/include/zel_trip.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
    COMPONENT ${HEXOR_DEV_COMPONENT})
  # cc host.c $(pkg-config --cflags --libs trip). The folders are given
  # relative to ${prefix} where they can be.
  foreach(dir LIBDIR INCLUDEDIR)
    if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
      set(HEXOR_PC_${dir} "${CMAKE_INSTALL_${dir}}")
    else()
      set(HEXOR_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
    endif()
  endforeach()
  configure_file(${PROJECT_SOURCE_DIR}/packaging/trip.pc.in ${CMAKE_BINARY_DIR}/packaging/trip.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/trip.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
    COMPONENT ${HEXOR_DEV_COMPONENT})
endif()

if(TARGET Diagnosis)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/diagnosis.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
    COMPONENT ${HEXOR_TOOLS_COMPONENT})
  foreach(size 48 128)
    install(FILES ${PROJECT_SOURCE_DIR}/diagnosis/assets/hexor-diagnosis-${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
      RENAME hexor-diagnosis.png
      COMPONENT ${HEXOR_TOOLS_COMPONENT})
  endforeach()
  # Software centres read it; its name is its component id.
  set(HEXOR_METAINFO org.example.hexortools.diagnosis.metainfo.xml)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/${HEXOR_METAINFO}.in
    ${CMAKE_BINARY_DIR}/packaging/${HEXOR_METAINFO} @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/${HEXOR_METAINFO}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
    COMPONENT ${HEXOR_TOOLS_COMPONENT})
endif()

# Manual pages, installed compressed. gzip -n keeps the name and time out of
# the archive, so that the same page always gives the same file.
find_program(HEXOR_GZIP gzip REQUIRED)
set(HEXOR_MAN_PAGES)
foreach(program Diagnosis tripctl hexor-sim hexor-record-web)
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
  install(FILES ${HEXOR_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
    COMPONENT ${HEXOR_TOOLS_COMPONENT})
endif()

# The bash completion of tripctl, where bash-completion loads it on demand.
if(TARGET tripctl)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/completion/tripctl.bash
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
    RENAME tripctl COMPONENT ${HEXOR_TOOLS_COMPONENT})
endif()

# hexor-record-web's service (installed, never enabled by the package), an
# example of its configuration and the SQL that makes its verifying role.
if(TARGET hexor-record-web)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/systemd/hexor-record-web.service
    DESTINATION lib/systemd/system
    COMPONENT ${HEXOR_TOOLS_COMPONENT})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/systemd/hexor-record-web.conf.example
                ${PROJECT_SOURCE_DIR}/packaging/systemd/hexor-record-web-verify.sql
    DESTINATION ${CMAKE_INSTALL_DATADIR}/hexor-record-web
    COMPONENT ${HEXOR_TOOLS_COMPONENT})
endif()

# The layout above, checked on a fresh prefix after a build.
if(TARGET Diagnosis AND TARGET trip AND TARGET tripctl AND TARGET hexor-sim AND TARGET hexor-record-web)
  add_test(NAME install_layout
    COMMAND ${PROJECT_SOURCE_DIR}/packaging/check_install.sh ${CMAKE_BINARY_DIR} ${CMAKE_INSTALL_LIBDIR})
  set_tests_properties(install_layout PROPERTIES LABELS "install;slow" TIMEOUT 120 RESOURCE_LOCK install_tree)

  # Each manual page lists what its program's --help lists.
  add_test(NAME manual_pages
    COMMAND ${PROJECT_SOURCE_DIR}/packaging/check_manpages.sh ${PROJECT_SOURCE_DIR}/packaging/man
            $<TARGET_FILE:Diagnosis> $<TARGET_FILE:tripctl> $<TARGET_FILE:hexor-sim>
            $<TARGET_FILE:hexor-record-web>)
  set_tests_properties(manual_pages PROPERTIES LABELS "install;slow" TIMEOUT 120)
endif()
