# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers (the POSIX-threads ones)
# against the libraries scripts/windows-sdk.sh builds; programs made for tests and build steps
# run under Wine (scripts/windows/wine-run.sh).
#   cmake --preset windows     or     cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake
# The SDK folder: -DVELORM_WINSDK=..., else $VELORM_WINSDK, else the one the script names.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VELORM_MINGW_HOST x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VELORM_MINGW_HOST}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELORM_MINGW_HOST}-g++-posix)
set(CMAKE_RC_COMPILER ${VELORM_MINGW_HOST}-windres)

get_filename_component(VELORM_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
if(NOT VELORM_WINSDK)
    if(DEFINED ENV{VELORM_WINSDK})
        set(VELORM_WINSDK "$ENV{VELORM_WINSDK}")
    else()
        execute_process(COMMAND ${VELORM_SOURCE_ROOT}/scripts/windows-sdk.sh --print-prefix
                        OUTPUT_VARIABLE VELORM_WINSDK OUTPUT_STRIP_TRAILING_WHITESPACE
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()
    set(VELORM_WINSDK "${VELORM_WINSDK}" CACHE PATH "Libraries built by scripts/windows-sdk.sh")
endif()
if(NOT EXISTS "${VELORM_WINSDK}/.base-ready")
    message(FATAL_ERROR "No Windows SDK in ${VELORM_WINSDK}: run scripts/windows-sdk.sh")
endif()
# The checks CMake compiles in their own projects read this file again.
set(ENV{VELORM_WINSDK} "${VELORM_WINSDK}")

set(CMAKE_FIND_ROOT_PATH ${VELORM_WINSDK} /usr/${VELORM_MINGW_HOST})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR}
    "${VELORM_WINSDK}/lib/pkgconfig:${VELORM_WINSDK}/share/pkgconfig:/usr/${VELORM_MINGW_HOST}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Tests (and anything else CMake runs for the target) start under Wine without a display, in
# a Wine prefix of the build folder, with this SDK's DLLs; test lists are read when the tests
# run, not at build time.
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_COMMAND} -E env VELORM_WINSDK=${VELORM_WINSDK} VELORM_WINEPREFIX=${CMAKE_BINARY_DIR}/wine
    ${VELORM_SOURCE_ROOT}/scripts/windows/wine-run.sh)
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
