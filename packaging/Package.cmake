# The Debian package: cpack -G DEB in the build folder (tools/package.sh) writes
# vane_<version>-1_<architecture>.deb holding everything the install puts below /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Borevane and Studvane developers")
set(CPACK_PACKAGE_CONTACT "${VANE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "G-code for milling metric screw threads by helical interpolation")
# Debian wants the lines of the long description shorter than 80 characters.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Borevane and Studvane are two desktop programs for a machinist who cuts\n"
  "metric screw threads on a CNC mill with a thread-milling cutter. Borevane\n"
  "writes the commented G-code program for internal threads (tapped holes),\n"
  "Studvane for external threads (studs and bolts). The program is shown\n"
  "complete after every keystroke, ready to save, print or copy. vane runs\n"
  "both generators from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VANE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://borevane.example.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
