# The kinds of target that this project has.

# The order in which a host loads the libraries. Each may use the names of those before it.
set(LOAD_ORDER chipcat hostmodels cfgvault mapforge delaylib hostflow)

# A library that a host loads. It links the base host layer only: the names that it takes from other
# libraries stay open until load time. `tag` marks its errors, debug lines and memory.
function(add_plugin name tag)
    add_library(${name} SHARED ${ARGN})
    target_compile_definitions(${name} PRIVATE MSG_MODULE_TAG="${tag}")
    target_link_libraries(${name} PRIVATE hostbase fmt::fmt)
    # Every library linked is listed as a load dependency, used or not, in every build: so a plug-in that
    # links another fails the load-order test at once, not only once it calls the other.
    target_link_options(${name} PRIVATE LINKER:-Bsymbolic-functions LINKER:--no-as-needed)
endfunction()

# Links a program to the libraries given. The system loader initialises libraries from the last to
# the first, so those of LOAD_ORDER are listed backwards.
function(link_in_load_order target)
    set(ordered)
    set(others ${ARGN})
    foreach(library IN LISTS LOAD_ORDER)
        if(library IN_LIST others)
            list(REMOVE_ITEM others ${library})
            list(PREPEND ordered ${library})
        endif()
    endforeach()
    target_link_options(${target} PRIVATE LINKER:--no-as-needed)
    target_link_libraries(${target} PRIVATE ${others} ${ordered} hostbase fmt::fmt)
endfunction()

# add_folder_tests(SOURCES ... [LIBRARIES ...] [NEEDS targets...])
#
# One test program for the current folder, built by the target `<folder>_tests` and labelled with the
# folder's name. The parent folder's name goes in front where two folders share a name.
function(add_folder_tests)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;NEEDS" ${ARGN})
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME label)
    set(target ${label}_tests)
    if(TARGET ${target})
        cmake_path(GET CMAKE_CURRENT_SOURCE_DIR PARENT_PATH parent)
        cmake_path(GET parent FILENAME parent)
        set(target ${parent}_${target})
    endif()

    add_executable(${target} ${ARG_SOURCES})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests/bin)
    link_in_load_order(${target} test_support ${ARG_LIBRARIES})
    if(ARG_NEEDS)
        add_dependencies(${target} ${ARG_NEEDS})
    endif()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         TEST_PREFIX ${label}. PROPERTIES LABELS ${label} TIMEOUT 300)
endfunction()

# add_benchmark(name SOURCES ... [LIBRARIES ...] [NEEDS targets...])
#
# One benchmark program, built by the target `<name>_bench` and run by bench/run.
function(add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;NEEDS" ${ARGN})
    add_executable(${name}_bench EXCLUDE_FROM_ALL ${ARG_SOURCES})
    set_target_properties(${name}_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench/bin)
    link_in_load_order(${name}_bench bench_support ${ARG_LIBRARIES})
    if(ARG_NEEDS)
        add_dependencies(${name}_bench ${ARG_NEEDS})
    endif()
    add_dependencies(benchmarks ${name}_bench)
endfunction()
