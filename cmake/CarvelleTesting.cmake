# carvelle_add_test(<name> SOURCES <files...> LIBS <targets...>)
# One QtTest executable registered with CTest. Every test runs offscreen with HOME pointed at a folder of its own
# in the build tree, so that no test reads or writes a user's files.
function(carvelle_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    set(home "${CMAKE_BINARY_DIR}/test-home/${name}")
    file(MAKE_DIRECTORY "${home}")
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;HOME=${home};XDG_CONFIG_HOME=${home}/.config;XDG_DATA_HOME=${home}/.local/share"
        TIMEOUT 300)
endfunction()

# carvelle_add_benchmark(<name> SOURCES <files...> LIBS <targets...>): built with the tree, never run by CTest.
function(carvelle_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()
