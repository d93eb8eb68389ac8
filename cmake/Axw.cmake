# Helpers shared by every folder of the tree.

set(AXW_WARNINGS -Wall -Wextra)

# Ninja re-runs moc only for files it scanned before: when the folder's list of files changes, drop the
# moc time stamp so that files added after a build are scanned too.
function(axw_refresh_autogen target sources)
    set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.list")
    string(JOIN "\n" content ${sources})
    set(old "")
    if(EXISTS "${list_file}")
        file(READ "${list_file}" old)
    endif()
    if(NOT old STREQUAL content)
        file(WRITE "${list_file}" "${content}")
        file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp")
    endif()
endfunction()

# axw_add_library(<name> [DEPS <targets>...])
# One static library per folder, built from every source and header of the folder.
function(axw_add_library name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS
        "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.c"
        "${CMAKE_CURRENT_SOURCE_DIR}/*.h" "${CMAKE_CURRENT_SOURCE_DIR}/*.ui"
        "${CMAKE_CURRENT_SOURCE_DIR}/*.qrc")
    add_library(${name} STATIC ${sources})
    axw_refresh_autogen(${name} "${sources}")
    target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
    target_compile_options(${name} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${AXW_WARNINGS}>)
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    if(ARG_DEPS)
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    endif()
endfunction()

# axw_add_test(<library> [DEPS <targets>...])
# One Qt Test executable per folder, built from every *.cpp of the test folder. Each test class
# registered with AXW_TEST_CLASS(Name) becomes a CTest test named <library>_<Name>.
function(axw_add_test lib)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    set(exe test_${lib})
    add_executable(${exe} ${sources})
    axw_refresh_autogen(${exe} "${sources}")
    target_link_libraries(${exe} PRIVATE axw_testmain ${lib} ${ARG_DEPS})
    target_compile_options(${exe} PRIVATE ${AXW_WARNINGS})
    set(classes "")
    foreach(src IN LISTS sources)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${src}")
        file(STRINGS "${src}" lines REGEX "^AXW_TEST_CLASS\\(")
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "^AXW_TEST_CLASS\\(([A-Za-z0-9_]+)\\).*" "\\1" cls "${line}")
            list(APPEND classes ${cls})
        endforeach()
    endforeach()
    foreach(cls IN LISTS classes)
        add_test(NAME ${lib}_${cls} COMMAND ${exe} --class=${cls})
        set_tests_properties(${lib}_${cls} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;ASAN_OPTIONS=detect_leaks=1:strict_init_order=1:max_allocation_size_mb=2048;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
            TIMEOUT 300)
    endforeach()
endfunction()

# axw_add_bench(<name> <sources>... DEPS <targets>...)
function(axw_add_bench name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE benchmark::benchmark ${ARG_DEPS})
    target_compile_options(${name} PRIVATE ${AXW_WARNINGS})
endfunction()
