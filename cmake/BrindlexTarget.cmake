# brindlex_library(<name> [RECURSE] [LINKS <targets...>] [EXCLUDE <regexes...>] [ALONE <regexes...>])
# A static library made of every source in the calling folder (and its
# subfolders when RECURSE is given). The folder is the include root of its
# users, so headers are included by the path below library/. Sources ALONE
# matches stay out of the unity sources (their file-local tables use names
# that other files use too).
function(brindlex_library name)
    cmake_parse_arguments(ARG "RECURSE" "" "LINKS;EXCLUDE;ALONE" ${ARGN})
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
    foreach(alone IN LISTS ARG_ALONE)
        set(matched ${compiled})
        list(FILTER matched INCLUDE REGEX "${alone}")
        if(NOT matched)
            message(FATAL_ERROR "brindlex_library(${name}): no source matches ALONE ${alone}")
        endif()
        set_source_files_properties(${matched} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endforeach()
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
# A unity source includes every .cpp of its batch, and GCC then takes a
# fixture in a file's anonymous namespace for one declared in a header.
if(CMAKE_UNITY_BUILD)
    list(APPEND BRINDLEX_WARNING_OPTIONS -Wno-subobject-linkage)
endif()
if(BRINDLEX_WARNINGS_AS_ERRORS)
    list(APPEND BRINDLEX_WARNING_OPTIONS -Werror)
endif()
