# The Debian package hexor-tools_<version>_<arch>.deb, made by CPack from the
# install rules:
#   cpack -G DEB            (in the build folder; scripts/package.sh does it)
# The package installs under /usr. Its dependencies are computed from the
# binaries by dpkg-shlibdeps; the name, version, description, section and
# maintainer come from here.

set(HEXOR_PACKAGE_NAME hexor-tools)
set(HEXOR_PACKAGE_MAINTAINER "Hexor tools developers <hexor-tools@example.org>"
  CACHE STRING "Maintainer line of the Debian package (Name <address>)")

# Debian's package documents: the copyright note and the change log, the
# latter compressed as Debian wants it.
set(HEXOR_PACKAGE_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${HEXOR_PACKAGE_NAME})
set(HEXOR_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${HEXOR_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND sh -c "\"$0\" -9 -n -c \"$1\" > \"$2\"" ${HEXOR_GZIP}
          ${PROJECT_SOURCE_DIR}/packaging/deb/changelog ${HEXOR_CHANGELOG}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/deb/changelog
  VERBATIM)
add_custom_target(package_documents ALL DEPENDS ${HEXOR_CHANGELOG})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/deb/copyright ${HEXOR_CHANGELOG}
  DESTINATION ${HEXOR_PACKAGE_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${HEXOR_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${HEXOR_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HEXOR_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libtrip.so.1 is a public library: a shlibs file for packages that link it,
# and the ldconfig trigger. (CPack also writes postinst and postrm scripts
# that run ldconfig for a library in /usr/lib; with the trigger that is
# merely done twice.)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
file(WRITE ${CMAKE_BINARY_DIR}/packaging/triggers "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/packaging/triggers)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The synopsis is the project's description; this is the text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Diagnosis is a desktop program for the Hexor tripmeter, a vehicle instrument
for distance, speed, time and fuel on a serial line. It reads and checks the
instrument's 32 setup registers, edits and sends setups, sets the clock,
keeps named setups in a store, exports and imports single setups and draws
the fuel calibration curve.
.
The package also holds the trip component library (libtrip) with its C
header, tripctl for scripts, and hexor-sim, a simulated instrument on a
pseudo-terminal.")

include(CPack)

# The package built into a scratch folder, listed, unpacked and run.
if(TARGET Diagnosis AND TARGET trip AND TARGET tripctl AND TARGET hexor-sim)
  add_test(NAME debian_package
    COMMAND ${PROJECT_SOURCE_DIR}/packaging/check_package.sh
            ${CMAKE_BINARY_DIR} ${PROJECT_VERSION} ${CMAKE_INSTALL_LIBDIR})
  set_tests_properties(debian_package PROPERTIES
    LABELS "install;slow" TIMEOUT 300 RESOURCE_LOCK install_tree)
endif()
