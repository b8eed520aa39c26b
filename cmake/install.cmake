# What `cmake --install` lays out under the prefix:
#
#   bin/hostsh                      the shell
#   lib/lib*.so                     the four libraries, the host layer and the libraries loaded by name
#   include/chipcat/...             the public headers, in the layout that their includes are written in
#   lib/cmake/chipcat/              the package that find_package(chipcat) reads
#   share/chipcat/sample/, flow.tcl the sample installation and its flow (component "sample")
#
# Every path inside is relative to the prefix, so the tree may be moved as a whole.

include(CMakePackageConfigHelpers)

set(INSTALL_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/${PROJECT_NAME})
set(INSTALL_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/${PROJECT_NAME})
set(INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/${PROJECT_NAME})

# The libraries that a program may link, each with those before it in the load order whose names it
# takes, nearest first. A plug-in links the host layer only and leaves those names open, so a program
# that links it links them too, and theirs in turn; listed so, the system loader starts them in the load
# order.
set(linked_libraries
    # library    takes names from
    "chipcat"
    "hostmodels  chipcat"
    "cfgvault    hostmodels"
    "mapforge    cfgvault hostmodels chipcat"
    "delaylib    hostmodels chipcat"
)
# Loaded by name from the library folder; no program links them.
set(loaded_libraries hostflow bitfab delayforge)

target_include_directories(hostbase INTERFACE $<INSTALL_INTERFACE:${INSTALL_INCLUDE_DIR}>)
target_compile_features(hostbase INTERFACE cxx_std_20)
set(exported hostbase)
foreach(row IN LISTS linked_libraries)
    string(REGEX REPLACE " +" ";" row "${row}")
    list(POP_FRONT row library)
    foreach(taken IN LISTS row ITEMS hostbase)
        set_property(TARGET ${library} APPEND PROPERTY INTERFACE_LINK_LIBRARIES
                     $<INSTALL_INTERFACE:${PROJECT_NAME}::${taken}>)
    endforeach()
    list(APPEND exported ${library})
endforeach()
# The device library's archive header hands out zlib's stream type.
set_property(TARGET chipcat APPEND PROPERTY INTERFACE_LINK_LIBRARIES $<INSTALL_INTERFACE:ZLIB::ZLIB>)

# The shell finds the host layer in the library folder beside its own; the libraries find it beside them.
file(RELATIVE_PATH library_from_shell /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
set_target_properties(hostsh PROPERTIES INSTALL_RPATH $ORIGIN/${library_from_shell})

# Everything that the installation takes from the build.
add_custom_target(install_tree DEPENDS ${exported} ${loaded_libraries} hostsh sample_installation)

install(TARGETS ${exported} EXPORT ${PROJECT_NAME}_targets LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS ${loaded_libraries} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS hostsh RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The public headers are those that declare a name that a library exports, and every header that they
# include. The rest stay private to the library that holds them.
set(header_folders h host/core host/names host/design host/die host/syntax host/timing ddb/dev db/u2b2 ddb/zord)
set(public_headers)
foreach(folder IN LISTS header_folders)
    file(GLOB_RECURSE headers RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    foreach(header IN LISTS headers)
        file(STRINGS ${PROJECT_SOURCE_DIR}/${header} exports REGEX "[A-Z]_API ")
        list(FILTER exports EXCLUDE REGEX "^#define")
        if(exports)
            list(APPEND public_headers ${header})
        endif()
    endforeach()
endforeach()
set(pending ${public_headers})
while(pending)
    list(POP_FRONT pending header)
    file(STRINGS ${PROJECT_SOURCE_DIR}/${header} includes REGEX "^#include \"")
    list(TRANSFORM includes REPLACE "^#include \"([^\"]+)\".*" "\\1")
    foreach(included IN LISTS includes)
        if(NOT included IN_LIST public_headers)
            if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${included})
                message(FATAL_ERROR "${header} includes ${included}, which is not in the tree")
            endif()
            list(APPEND public_headers ${included})
            list(APPEND pending ${included})
        endif()
    endforeach()
endwhile()
list(SORT public_headers)
foreach(header IN LISTS public_headers)
    cmake_path(GET header PARENT_PATH folder)
    install(FILES ${header} DESTINATION ${INSTALL_INCLUDE_DIR}/${folder})
endforeach()

install(EXPORT ${PROJECT_NAME}_targets NAMESPACE ${PROJECT_NAME}:: FILE ${PROJECT_NAME}Targets.cmake
        DESTINATION ${INSTALL_PACKAGE_DIR})
configure_package_config_file(cmake/package_config.cmake.in ${PROJECT_NAME}Config.cmake
                              INSTALL_DESTINATION ${INSTALL_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_NAME}ConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/${PROJECT_NAME}Config.cmake ${PROJECT_BINARY_DIR}/${PROJECT_NAME}ConfigVersion.cmake
        DESTINATION ${INSTALL_PACKAGE_DIR})

# The sample installation as the build lays it out, and the flow that runs on it:
#   hostsh --root PREFIX/share/chipcat/sample PREFIX/share/chipcat/flow.tcl OUT_FOLDER
# Only the entries that the text installation has at its top: the build's tools leave debug dumps there.
file(GLOB sample_entries RELATIVE ${PROJECT_SOURCE_DIR}/sample/installation ${PROJECT_SOURCE_DIR}/sample/installation/*)
list(TRANSFORM sample_entries PREPEND ${PROJECT_BINARY_DIR}/sample/)
install(DIRECTORY ${sample_entries} DESTINATION ${INSTALL_DATA_DIR}/sample COMPONENT sample)
install(FILES sample/flow.tcl DESTINATION ${INSTALL_DATA_DIR} COMPONENT sample)
