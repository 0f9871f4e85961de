# Embeds the stylesheet, the emblem and the icons named in icons.txt into korindala_foundation.
# The icons are copied from the pinned npm package into the build tree first, so a missing one
# fails the configure step with its name rather than showing a blank at run time.
set(korindala_resources_dir ${CMAKE_CURRENT_LIST_DIR})
set(korindala_icons_source ${PROJECT_SOURCE_DIR}/node_modules/lucide-static/icons)
set(korindala_icons_build ${CMAKE_CURRENT_BINARY_DIR}/resources/icons)

file(STRINGS ${korindala_resources_dir}/icons.txt korindala_icon_lines)
set(korindala_icon_files)
foreach(line IN LISTS korindala_icon_lines)
  string(STRIP "${line}" name)
  if(name STREQUAL "" OR name MATCHES "^#")
    continue()
  endif()
  if(NOT EXISTS ${korindala_icons_source}/${name}.svg)
    message(FATAL_ERROR "Icon '${name}' (ui/resources/icons.txt) not found in "
                        "${korindala_icons_source}; run scripts/install-deps")
  endif()
  configure_file(${korindala_icons_source}/${name}.svg ${korindala_icons_build}/${name}.svg COPYONLY)
  list(APPEND korindala_icon_files ${korindala_icons_build}/${name}.svg)
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${korindala_resources_dir}/icons.txt)

qt_add_resources(korindala_foundation korindala_icons
  PREFIX /icons BASE ${korindala_icons_build} FILES ${korindala_icon_files})
qt_add_resources(korindala_foundation korindala_style
  PREFIX /korindala BASE ${korindala_resources_dir}
  FILES ${korindala_resources_dir}/korindala.qss ${korindala_resources_dir}/emblem.svg
        ${korindala_resources_dir}/chevron-down.svg ${korindala_resources_dir}/icons.txt)
