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
# CARVELLE_BENCHMARK_BUILD names the build the program's figures come from, such as "RelWithDebInfo build at -O2",
# which each program prints beside them: figures from a build at another optimisation say nothing about a goal.
function(carvelle_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    string(TOUPPER "${CMAKE_BUILD_TYPE}" type)
    set(flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${type}}")
    # The compiler takes the last -O; none is -O0.
    string(REGEX MATCHALL "(^| )-O[^ ]*" levels "${flags}")
    set(level "-O0")
    if(levels)
        list(GET levels -1 level)
        string(STRIP "${level}" level)
    endif()
    set(build "${CMAKE_BUILD_TYPE} build at ${level}")
    if(NOT flags MATCHES "(^| )-DNDEBUG( |$)")
        string(APPEND build ", assertions on")
    endif()
    if(CARVELLE_SANITIZE)
        string(APPEND build ", sanitizers on")
    endif()
    target_compile_definitions(${name} PRIVATE CARVELLE_BENCHMARK_BUILD="${build}")
endfunction()

# carvelle_add_fuzz_target(<name> SOURCES <files...> LIBS <targets...> CORPUS <folder>)
# A fuzz entry point (LLVMFuzzerTestOneInput). The normal build makes <name>_replay, which runs the entry point over
# every file of the corpus folder, and registers it with CTest; with CARVELLE_FUZZERS on (clang only) <name> is
# also built as a libFuzzer program.
set(CARVELLE_FUZZ_REPLAY_MAIN "${CMAKE_CURRENT_LIST_DIR}/fuzz_replay_main.cpp")
function(carvelle_add_fuzz_target name)
    cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS" ${ARGN})
    add_executable(${name}_replay ${ARG_SOURCES} "${CARVELLE_FUZZ_REPLAY_MAIN}")
    target_link_libraries(${name}_replay PRIVATE ${ARG_LIBS})
    add_test(NAME ${name}_replay COMMAND ${name}_replay "${ARG_CORPUS}")
    set_tests_properties(${name}_replay PROPERTIES TIMEOUT 300)
    if(CARVELLE_FUZZERS)
        add_executable(${name} ${ARG_SOURCES})
        target_link_libraries(${name} PRIVATE ${ARG_LIBS})
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    endif()
endfunction()
