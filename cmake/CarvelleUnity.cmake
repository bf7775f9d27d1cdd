# Unity builds: each library compiles its sources in batches, each batch one translation unit, so that the headers
# that every source reads are read once a batch. File-local names must then be distinct within a library, since a
# batch sees the helpers of all its files.
# On by default in the CI build type, which builds everything once; elsewhere every source compiles alone, so that
# editing one file recompiles that file only. -DCARVELLE_UNITY=ON/OFF chooses either way.
if(CMAKE_BUILD_TYPE STREQUAL "CI")
    set(_carvelle_unity_default ON)
else()
    set(_carvelle_unity_default OFF)
endif()
option(CARVELLE_UNITY "Compile the libraries of the tree as unity builds" ${_carvelle_unity_default})
set(CARVELLE_UNITY_BATCH_SIZE 8 CACHE STRING "Sources in one translation unit of a unity build")

function(carvelle_unity_all)
    if(NOT CARVELLE_UNITY)
        return()
    endif()
    _carvelle_targets_of_type("^(SHARED|STATIC|OBJECT)_LIBRARY$" targets)
    foreach(target IN LISTS targets)
        get_target_property(set ${target} UNITY_BUILD)
        if(set STREQUAL "OFF")
            continue()
        endif()
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${CARVELLE_UNITY_BATCH_SIZE})
    endforeach()
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL carvelle_unity_all)
