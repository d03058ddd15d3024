# brindlex_library(<name> [LINKS <targets...>])
# A static library made of every source in the calling folder (and its
# subfolders when RECURSE is given). The folder is the include root of its
# users, so headers are included by the path below library/.
function(brindlex_library name)
    cmake_parse_arguments(ARG "RECURSE" "" "LINKS;EXCLUDE" ${ARGN})
    if(ARG_RECURSE)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    else()
        file(GLOB sources CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    endif()
    foreach(excluded IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${excluded}")
    endforeach()
    list(FILTER sources INCLUDE REGEX "\\.(cpp|h)$")
    set(compiled ${sources})
    list(FILTER compiled INCLUDE REGEX "\\.cpp$")
    if(compiled)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/library ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARG_LINKS})
        brindlex_warnings(${name})
    else()
        # A folder with headers only so far: users still get its include root
        # and its dependencies.
        add_library(${name} INTERFACE ${sources})
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/library ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_LINKS})
    endif()
endfunction()

# The project's own code, with what moc and rcc make for it; protoc's output
# is left as it is (see library/schema).
function(brindlex_warnings target)
    target_compile_options(${target} PRIVATE ${BRINDLEX_WARNING_OPTIONS})
endfunction()

set(BRINDLEX_WARNING_OPTIONS -Wall -Wextra)
if(BRINDLEX_WARNINGS_AS_ERRORS)
    list(APPEND BRINDLEX_WARNING_OPTIONS -Werror)
endif()
