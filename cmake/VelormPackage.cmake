# The Debian package CPack builds from the install rules: velorm_<version>_amd64.deb, whose
# dependencies dpkg-shlibdeps computes from the shared libraries the programs link.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velorm)
set(CPACK_PACKAGE_VENDOR Ambrisk)
set(CPACK_PACKAGE_CONTACT "Velorm developers <velorm@ambrisk.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "report blanks for metering controllers")
set(CPACK_PACKAGE_DESCRIPTION
    "Velorm sets up report forms, links them to metering controllers (modules),\n"
    "reads the controllers' hourly, daily and monthly archives over a serial,\n"
    "CAN-bus, modem, UDP or TCP link or from the archive files a controller writes\n"
    "to a flash disk, and produces report blanks on screen, on paper and as PDF.\n"
    "The package holds the desktop program velorm, the command-line tool\n"
    "velorm-cli (reports, quick save, import, demo world) and the controller\n"
    "simulator velorm-sim.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Texts are drawn with these fonts; Qt's own translations give its dialogs Russian buttons.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
# libxlsxwriter is loaded at run time (by the first XLSX export), so dpkg-shlibdeps does not see
# it: the package that holds the library pkg-config names is added by hand.
pkg_check_modules(XLSXWRITER_PACKAGE QUIET xlsxwriter)
find_library(XLSXWRITER_PACKAGE_FILE xlsxwriter HINTS ${XLSXWRITER_PACKAGE_LIBRARY_DIRS})
if(XLSXWRITER_PACKAGE_FILE)
    file(REAL_PATH ${XLSXWRITER_PACKAGE_FILE} xlsxwriterFile)
    execute_process(COMMAND dpkg-query -S ${xlsxwriterFile} OUTPUT_VARIABLE xlsxwriterOwner
                    ERROR_QUIET)
    if(xlsxwriterOwner MATCHES "^([^:]+):")
        string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${CMAKE_MATCH_1}")
    endif()
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
