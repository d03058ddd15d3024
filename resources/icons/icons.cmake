# The icon set the editors insert into texts, and the window and action icons
# drawn from it. The set is the npm package material-design-icons 3.0.1
# (Apache-2.0), fetched into the user's cache by scripts/install-dependencies.sh;
# nothing of it is kept in the source tree.
if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(icon_cache $ENV{XDG_CACHE_HOME})
else()
    set(icon_cache $ENV{HOME}/.cache)
endif()
set(BRINDLEX_ICON_SET_ARCHIVE ${icon_cache}/brindlex-client/material-design-icons-3.0.1.tgz
    CACHE FILEPATH "The npm tarball of material-design-icons 3.0.1")
set(icon_set_sha256 e883868c34b21355763fc69d117d658d9c0f4be35711fa6654e57342e6201f7b)
if(NOT EXISTS ${BRINDLEX_ICON_SET_ARCHIVE})
    message(FATAL_ERROR "The icon set ${BRINDLEX_ICON_SET_ARCHIVE} is missing: run "
                        "scripts/install-dependencies.sh, which fetches it, or set BRINDLEX_ICON_SET_ARCHIVE.")
endif()
file(SHA256 ${BRINDLEX_ICON_SET_ARCHIVE} archive_sha256)
if(NOT archive_sha256 STREQUAL icon_set_sha256)
    message(FATAL_ERROR "${BRINDLEX_ICON_SET_ARCHIVE} is not the tarball of material-design-icons 3.0.1 "
                        "(SHA-256 ${archive_sha256}): delete it and run scripts/install-dependencies.sh again.")
endif()

# Lays the set out and draws the window icons; runs during the build only.
add_executable(brindlex_icontool ${CMAKE_CURRENT_SOURCE_DIR}/tools/icontool.cpp)
target_include_directories(brindlex_icontool PRIVATE ${PROJECT_SOURCE_DIR}/library)
target_link_libraries(brindlex_icontool PRIVATE Qt6::Gui Qt6::Svg)
set_target_properties(brindlex_icontool PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
brindlex_warnings(brindlex_icontool)
# A sanitized build also sanitizes the tool; what Qt keeps until exit is no
# reason to stop the build.
set(run_icontool ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:brindlex_icontool>)

set(icon_package ${CMAKE_CURRENT_BINARY_DIR}/icon-package)
set(icon_set ${CMAKE_CURRENT_BINARY_DIR}/content)
set(content_qrc ${icon_set}/content.qrc)
add_custom_command(OUTPUT ${content_qrc}
    COMMAND ${CMAKE_COMMAND} -DARCHIVE=${BRINDLEX_ICON_SET_ARCHIVE} -DDESTINATION=${icon_package}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/icons/extract.cmake
    COMMAND ${run_icontool} layout ${icon_package}/package ${icon_set}
    DEPENDS ${BRINDLEX_ICON_SET_ARCHIVE} ${CMAKE_CURRENT_SOURCE_DIR}/icons/extract.cmake brindlex_icontool
    COMMENT "Laying out the icon set"
    VERBATIM)

# The "content" resources register themselves before main() runs (rcc's
# static initializer), so only the programs that link this library carry them.
set(content_source ${CMAKE_CURRENT_BINARY_DIR}/qrc_content.cpp)
add_custom_command(OUTPUT ${content_source}
    COMMAND Qt6::rcc --name content --output ${content_source} ${content_qrc}
    DEPENDS ${content_qrc} Qt6::rcc
    COMMENT "Compiling the icon set into resources"
    VERBATIM)
add_library(contenticons OBJECT ${content_source})
target_link_libraries(contenticons PRIVATE Qt6::Core)
set_target_properties(contenticons PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)

# The window and action icons: one row of windowicons.txt per picture.
set(window_icon_table ${CMAKE_CURRENT_SOURCE_DIR}/icons/windowicons.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${window_icon_table})
set(window_icon_folder ${CMAKE_CURRENT_BINARY_DIR}/icons)
file(STRINGS ${window_icon_table} window_icon_rows REGEX "^[^#]")
set(window_icons)
foreach(row IN LISTS window_icon_rows)
    string(REGEX MATCH "^[^ \t]+" name "${row}")
    set(icon ${window_icon_folder}/${name})
    set_source_files_properties(${icon} PROPERTIES GENERATED TRUE QT_RESOURCE_ALIAS icons/${name})
    list(APPEND window_icons ${icon})
endforeach()
add_custom_command(OUTPUT ${window_icons}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${window_icon_folder}
    COMMAND ${run_icontool} render ${window_icon_table} ${icon_set} ${window_icon_folder}
    DEPENDS ${window_icon_table} ${content_qrc} brindlex_icontool
    COMMENT "Drawing the window and action icons"
    VERBATIM)
# The tests that check the pictures read the same table.
set_target_properties(resources PROPERTIES BRINDLEX_WINDOW_ICON_TABLE ${window_icon_table})
