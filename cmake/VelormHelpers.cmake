# Small CMake helpers shared by the source, test and benchmark folders.
include(GoogleTest)

# Where the operating systems differ, a file NAME_posix.cpp and a file NAME_win.cpp implement
# the same header; this leaves out from a list of sources the files of the other system.
function(velorm_filter_system_sources list_var)
    set(files ${${list_var}})
    if(WIN32)
        list(FILTER files EXCLUDE REGEX "_posix\\.cpp$")
    else()
        list(FILTER files EXCLUDE REGEX "_win\\.cpp$")
    endif()
    set(${list_var} ${files} PARENT_SCOPE)
endfunction()

# Collects the .cpp files of the given folders (recursively) for this operating system,
# leaving out ui/ folders, which belong to the Qt layer.
function(velorm_collect_sources out)
    set(result)
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
        list(FILTER found EXCLUDE REGEX "/ui/")
        list(APPEND result ${found})
    endforeach()
    velorm_filter_system_sources(result)
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# One GoogleTest executable per test folder; every test in it carries the given ctest label.
# Tests are listed when ctest runs, so a window test never needs a display at build time.
function(velorm_add_test_executable name label)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
    # Listing the tests of a cross build starts the program under Wine, which can take long.
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
        PROPERTIES LABELS ${label} ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
