# The Debian packages, one per install component (cmake/Install.cmake),
# made by CPack:
#   libtrip1_<version>_<arch>.deb     the trip library, libtrip.so.1
#   libtrip-dev_<version>_<arch>.deb  its C header, libtrip.so and trip.pc
#   hexor-tools_<version>_<arch>.deb  Diagnosis, tripctl, hexor-sim and their
#                                     manual pages, desktop entry, icons and
#                                     AppStream metadata
# scripts/package.sh builds them from a build for the prefix /usr with
# Debian's compiler and linker flags (cpack -G DEB in that build). The
# dependencies on other packages are computed from the binaries by
# dpkg-shlibdeps; hexor-tools and libtrip-dev depend on libtrip1 of the same
# version (Diagnosis loads the library at run time, so no binary names it).

set(HEXOR_PACKAGE_MAINTAINER "Hexor tools developers <hexor-tools@example.org>"
  CACHE STRING "Maintainer line of the Debian packages (Name <address>)")
set(HEXOR_PACKAGES ${HEXOR_RUNTIME_COMPONENT} ${HEXOR_DEV_COMPONENT} ${HEXOR_TOOLS_COMPONENT})

# Debian's package documents, in each package: the copyright note and the
# change log, the latter compressed as Debian wants it.
set(HEXOR_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${HEXOR_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND sh -c "\"$0\" -9 -n -c \"$1\" > \"$2\"" ${HEXOR_GZIP}
          ${PROJECT_SOURCE_DIR}/packaging/deb/changelog ${HEXOR_CHANGELOG}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/deb/changelog
  VERBATIM)
add_custom_target(package_documents ALL DEPENDS ${HEXOR_CHANGELOG})
foreach(package IN LISTS HEXOR_PACKAGES)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/deb/copyright ${HEXOR_CHANGELOG}
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package}
    COMPONENT ${package})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hexor-tools)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${HEXOR_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${HEXOR_HOMEPAGE}")
# CPack puts this summary above the description of every package, unless
# it is CPack's own default. Each package's description below starts with
# its own summary line instead.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${HEXOR_PACKAGES})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HEXOR_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(HEXOR_SAME_LIBTRIP "libtrip1 (= ${PROJECT_VERSION})")

# libtrip1. libtrip.so.1 is a public library: a shlibs file for packages that
# link it, and the ldconfig trigger. scripts/package.sh adds the symbols file
# (packaging/deb/libtrip1.symbols, checked by dpkg-gensymbols) and removes
# the postinst and postrm scripts that CPack writes to run ldconfig for a
# library under /usr/lib, which the trigger does.
set(CPACK_DEBIAN_LIBTRIP1_PACKAGE_NAME libtrip1)
set(CPACK_DEBIAN_LIBTRIP1_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
file(WRITE ${CMAKE_BINARY_DIR}/packaging/triggers "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_LIBTRIP1_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/packaging/triggers)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/deb/libtrip1.lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
  RENAME libtrip1
  COMPONENT ${HEXOR_RUNTIME_COMPONENT})
set(CPACK_DEBIAN_LIBTRIP1_DESCRIPTION "communication component for the Hexor tripmeter
The trip component finds a tripmeter of the Hexor family on the serial
ports, identifies it, keeps a cache of its registers polled in the
background, reads and writes its parameters, sets its registers such as the
clock and presses its keys.
.
This package holds the shared library libtrip.so.1, which hosts use through
its C interface.")

# libtrip-dev
set(CPACK_DEBIAN_LIBTRIP-DEV_PACKAGE_NAME libtrip-dev)
set(CPACK_DEBIAN_LIBTRIP-DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_LIBTRIP-DEV_PACKAGE_DEPENDS "${HEXOR_SAME_LIBTRIP}")
set(CPACK_DEBIAN_LIBTRIP-DEV_DESCRIPTION "communication component for the Hexor tripmeter - development files
The trip component finds a tripmeter of the Hexor family on the serial
ports, identifies it, reads and writes its parameters, sets its registers
and presses its keys.
.
This package holds what a host needs to be built against the library: the
C header zel_trip.h, the link libtrip.so and the pkg-config file trip.pc,
so that
  cc host.c $(pkg-config --cflags --libs trip)
builds a host.")

# hexor-tools
set(CPACK_DEBIAN_HEXOR-TOOLS_PACKAGE_NAME hexor-tools)
set(CPACK_DEBIAN_HEXOR-TOOLS_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_HEXOR-TOOLS_PACKAGE_DEPENDS "${HEXOR_SAME_LIBTRIP}")
# Qt's own texts (dialog buttons, the print preview) in the languages the
# program speaks; without them those few texts stay English.
set(CPACK_DEBIAN_HEXOR-TOOLS_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_HEXOR-TOOLS_DESCRIPTION "${PROJECT_DESCRIPTION}
Diagnosis is a desktop program for the Hexor tripmeter, a vehicle instrument
for distance, speed, time and fuel on a serial line. It reads and checks the
instrument's 32 setup registers, edits and sends setups, sets the clock,
keeps named setups in a store, exports and imports single setups, draws
the fuel calibration curve and keeps a record of every write to the
instrument with the setup before and after, which several PCs can share on
a PostgreSQL server. It speaks English, German, French and Spanish.
.
The package also holds tripctl, command-line access to the instrument for
scripts, hexor-sim, a simulated instrument on a pseudo-terminal, and
hexor-record-web, which shows fleet owners their vehicles' record in a web
browser and checks printed certificates (its systemd service is installed
but not enabled).")

include(CPack)

# The packages built by scripts/package.sh into a scratch folder, checked
# with lintian, listed, unpacked and run: the programs against the
# simulator, and a C host built from the development package alone.
if(TARGET Diagnosis AND TARGET trip AND TARGET tripctl AND TARGET hexor-sim)
  add_test(NAME debian_package
    COMMAND ${PROJECT_SOURCE_DIR}/packaging/check_package.sh
            ${CMAKE_BINARY_DIR}/deb ${PROJECT_VERSION})
  # It builds the programs once more (a few minutes the first time, little
  # after): alone, so that it does not slow the timed tests down.
  set_tests_properties(debian_package PROPERTIES
    LABELS "install;slow" TIMEOUT 1800 RESOURCE_LOCK install_tree RUN_SERIAL TRUE
    ENVIRONMENT "CMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER};CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}")
endif()
