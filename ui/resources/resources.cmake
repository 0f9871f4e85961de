# Embeds the stylesheet, the emblem, the icons named in icons.txt and Qt's French translation
# into korindala_foundation.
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

if(KORINDALA_RASTER_ICONS)
  # Qt without its SVG module (the Windows build): the same icons, emblem and combo arrow,
  # rendered to PNG on the build machine by tools/windows/icon_masks.cpp. The arrow keeps
  # its .svg name, which the stylesheet names; Qt reads it as a PNG by its content.
  set(korindala_raster_files)
  foreach(svg IN LISTS korindala_icon_files)
    get_filename_component(name ${svg} NAME_WE)
    if(NOT EXISTS ${KORINDALA_RASTER_ICONS}/icons/${name}.png)
      message(FATAL_ERROR "Icon '${name}' not rendered in ${KORINDALA_RASTER_ICONS}/icons")
    endif()
    list(APPEND korindala_raster_files ${KORINDALA_RASTER_ICONS}/icons/${name}.png)
  endforeach()
  qt_add_resources(korindala_foundation korindala_icons
    PREFIX /icons BASE ${KORINDALA_RASTER_ICONS}/icons FILES ${korindala_raster_files})
  set_source_files_properties(${KORINDALA_RASTER_ICONS}/chevron-down.png
    PROPERTIES QT_RESOURCE_ALIAS chevron-down.svg)
  qt_add_resources(korindala_foundation korindala_raster_style
    PREFIX /korindala BASE ${KORINDALA_RASTER_ICONS}
    FILES ${KORINDALA_RASTER_ICONS}/emblem.png ${KORINDALA_RASTER_ICONS}/chevron-down.png)
  qt_add_resources(korindala_foundation korindala_style
    PREFIX /korindala BASE ${korindala_resources_dir}
    FILES ${korindala_resources_dir}/korindala.qss ${korindala_resources_dir}/icons.txt)
  # On the one file that reads it: a target-wide definition would leave the precompiled header unused.
  set_source_files_properties(${PROJECT_SOURCE_DIR}/ui/foundation/look/icons.cpp
    TARGET_DIRECTORY korindala_foundation PROPERTIES COMPILE_DEFINITIONS KORINDALA_RASTER_ICONS)
else()
  qt_add_resources(korindala_foundation korindala_icons
    PREFIX /icons BASE ${korindala_icons_build} FILES ${korindala_icon_files})
  qt_add_resources(korindala_foundation korindala_style
    PREFIX /korindala BASE ${korindala_resources_dir}
    FILES ${korindala_resources_dir}/korindala.qss ${korindala_resources_dir}/emblem.svg
          ${korindala_resources_dir}/chevron-down.svg ${korindala_resources_dir}/icons.txt)
endif()

# Qt's own texts in French (file and print dialogs, standard buttons, context menus), from
# Debian's qt6-translations-l10n, embedded so that every build has them.
set(KORINDALA_QT_TRANSLATIONS /usr/share/qt6/translations CACHE PATH "Folder of qtbase_fr.qm")
if(NOT EXISTS ${KORINDALA_QT_TRANSLATIONS}/qtbase_fr.qm)
  message(FATAL_ERROR "qtbase_fr.qm not found in ${KORINDALA_QT_TRANSLATIONS}; run scripts/install-deps")
endif()
configure_file(${KORINDALA_QT_TRANSLATIONS}/qtbase_fr.qm
               ${CMAKE_CURRENT_BINARY_DIR}/resources/translations/qtbase_fr.qm COPYONLY)
qt_add_resources(korindala_foundation korindala_translations
  PREFIX /translations BASE ${CMAKE_CURRENT_BINARY_DIR}/resources/translations
  FILES ${CMAKE_CURRENT_BINARY_DIR}/resources/translations/qtbase_fr.qm)

# The faces the screen and the printer draw papers with, metric-compatible with the PDF's
# Helvetica and Times: Liberation Sans and Serif (SIL Open Font Licence), taken from Debian's
# fonts-liberation2. A build elsewhere (Windows) points KORINDALA_PAPER_FONTS_DIR at its copy.
set(KORINDALA_PAPER_FONTS_DIR /usr/share/fonts/truetype/liberation2 CACHE PATH
    "Folder holding the Liberation Sans and Serif TTF files bundled for papers")
set(korindala_paper_fonts_build ${CMAKE_CURRENT_BINARY_DIR}/resources/paper-fonts)
set(korindala_paper_font_files)
foreach(family Sans Serif)
  foreach(style Regular Bold Italic)
    set(font Liberation${family}-${style}.ttf)
    if(NOT EXISTS ${KORINDALA_PAPER_FONTS_DIR}/${font})
      message(FATAL_ERROR "Font '${font}' not found in ${KORINDALA_PAPER_FONTS_DIR}; run scripts/install-deps "
                          "(fonts-liberation2) or set KORINDALA_PAPER_FONTS_DIR")
    endif()
    configure_file(${KORINDALA_PAPER_FONTS_DIR}/${font} ${korindala_paper_fonts_build}/${font} COPYONLY)
    list(APPEND korindala_paper_font_files ${korindala_paper_fonts_build}/${font})
  endforeach()
endforeach()
qt_add_resources(korindala_foundation korindala_paper_fonts
  PREFIX /paper-fonts BASE ${korindala_paper_fonts_build} FILES ${korindala_paper_font_files})
