# What `cmake --install` puts under the prefix: the programs, the report library, the desktop
# entry with its icons, the manual pages and the documentation; and the Debian package CPack
# builds from them. Paths are relative to the prefix, so the installed programs find their data
# from any working directory (the report library as <prefix>/bin/../share/velorm/replib).
include(GNUInstallDirs)

set(VELORM_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/velorm)
set(VELORM_PROGRAMS velorm-cli velorm-sim)
if(VELORM_BUILD_UI)
    list(PREPEND VELORM_PROGRAMS velorm)
endif()
install(TARGETS ${VELORM_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Generated files are made only in a plain build: a sanitizer or fuzzing build has no use for
# them, and its programs would report leaks while help2man runs them.
if(VELORM_SANITIZE OR VELORM_FUZZ)
    return()
endif()

set(generated ${CMAKE_BINARY_DIR}/install-data)
add_custom_command(
    OUTPUT ${generated}/replib/replib.ini
    COMMAND ${CMAKE_COMMAND} -DCLI=$<TARGET_FILE:velorm-cli> -DOUT=${generated}/replib
            -P ${CMAKE_SOURCE_DIR}/cmake/MakeReportLibrary.cmake
    DEPENDS velorm-cli ${CMAKE_SOURCE_DIR}/cmake/MakeReportLibrary.cmake
    COMMENT "Writing the report library")
set(generatedFiles ${generated}/replib/replib.ini)
install(DIRECTORY ${generated}/replib DESTINATION ${CMAKE_INSTALL_DATADIR}/velorm)

# Manual pages from the programs' own --help, so they always say what the programs do. Without
# help2man or rsvg-convert (Debian packages help2man, librsvg2-bin) the build goes on without
# the manual pages or the PNG icons; scripts/package.sh --check then reports them missing.
find_program(HELP2MAN help2man)
if(NOT HELP2MAN)
    message(WARNING "help2man not found: the manual pages are not made")
endif()
set(manDescription_velorm "report blanks for metering controllers")
set(manDescription_velorm-cli "report blanks for metering controllers, without windows")
set(manDescription_velorm-sim "simulated metering controllers for tests and demos")
foreach(program IN LISTS VELORM_PROGRAMS)
    if(NOT HELP2MAN)
        break()
    endif()
    set(page ${generated}/man/${program}.1.gz)
    add_custom_command(
        OUTPUT ${page}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}/man
        COMMAND ${CMAKE_SOURCE_DIR}/cmake/man-page.sh $<TARGET_FILE:${program}>
                "${manDescription_${program}}" ${page}
        DEPENDS ${program} ${CMAKE_SOURCE_DIR}/cmake/man-page.sh
        COMMENT "Writing the manual page of ${program}")
    list(APPEND generatedFiles ${page})
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

if(VELORM_BUILD_UI)
    find_program(RSVG_CONVERT rsvg-convert)
    if(NOT RSVG_CONVERT)
        message(WARNING "rsvg-convert not found: the icon is installed as SVG only")
    endif()
    set(icon ${CMAKE_SOURCE_DIR}/data/icons/velorm.svg)
    foreach(size 16 22 24 32 48 64 128 256)
        if(NOT RSVG_CONVERT)
            break()
        endif()
        set(png ${generated}/icons/${size}/velorm.png)
        add_custom_command(
            OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}/icons/${size}
            COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${icon} -o ${png}
            DEPENDS ${icon}
            COMMENT "Drawing the ${size}x${size} icon")
        list(APPEND generatedFiles ${png})
        install(FILES ${png}
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    install(FILES ${CMAKE_SOURCE_DIR}/data/velorm.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endif()

# The Debian changelog, compressed as Debian keeps it.
set(changelog ${generated}/changelog.gz)
add_custom_command(
    OUTPUT ${changelog}
    COMMAND gzip -9n < ${CMAKE_SOURCE_DIR}/data/changelog > ${changelog}
    DEPENDS ${CMAKE_SOURCE_DIR}/data/changelog)
list(APPEND generatedFiles ${changelog})
add_custom_target(velorm_install_data ALL DEPENDS ${generatedFiles})

install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/data/copyright ${changelog}
        DESTINATION ${VELORM_DOC_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${VELORM_DOC_DIR}
        FILES_MATCHING PATTERN "*.md" PATTERN "*.png")

include(VelormPackage)
