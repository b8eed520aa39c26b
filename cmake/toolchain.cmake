# Language level, warnings, visibility and where the results land.

option(SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
option(WARNINGS_AS_ERRORS "Stop at the first warning" "$ENV{CI}")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_COMPILE_WARNING_AS_ERROR ${WARNINGS_AS_ERRORS})
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Installed, a library finds those it links beside itself, in whatever folder the tree was put.
include(GNUInstallDirs)
set(CMAKE_INSTALL_RPATH $ORIGIN)

include_directories(${PROJECT_SOURCE_DIR})
add_compile_options(-Wall -Wextra -fno-semantic-interposition)

# Delays must come out bit for bit the same on every machine, so no fused multiply-add.
add_compile_options(-ffp-contract=off)

# GCC 12 reports impossible overlaps in its own std::string (GCC bug 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-restrict)
endif()

# Errors name their source file from the repository's root. ccache hands the compiler relative paths.
file(RELATIVE_PATH source_from_build ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR}/CMakeLists.txt)
string(REGEX REPLACE "CMakeLists.txt$" "" source_from_build ${source_from_build})
add_compile_options(-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/= -fmacro-prefix-map=${source_from_build}=)

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

if(SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=address,undefined)
    # The vptr check needs the type information of classes that are resolved only at load time.
    add_compile_options(-fno-sanitize=vptr)
endif()
