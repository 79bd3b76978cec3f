# What `cmake --install build --prefix DIR` (or `make install PREFIX=DIR`)
# puts where. The game finds its data from its own folder
# (bin/../share/leapstone), so the prefix can be moved after installing.
#   bin/leapstone
#   share/leapstone/                 the assets and the sounds, music and clips made at build time
#   share/applications/              the menu entry
#   share/icons/hicolor/*/apps/      the icon, as SVG and PNG sizes
#   share/metainfo/                  the AppStream description
set(LEAPSTONE_APP_ID org.leapstone.Leapstone)
set(LEAPSTONE_DIST_DIR ${CMAKE_CURRENT_SOURCE_DIR}/dist/linux)

install(TARGETS leapstone RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The replays and notes are for the developers; the game reads the rest (the
# part of the replays its hint needs is generated into Hints/ at build time).
install(DIRECTORY ${LEAPSTONE_ASSET_DIR}/ DESTINATION ${LEAPSTONE_INSTALL_DATADIR}
        PATTERN "Replays" EXCLUDE
        PATTERN "*.md" EXCLUDE
        PATTERN "*.tiled-project" EXCLUDE
        PATTERN "*.tiled-session" EXCLUDE)
install(DIRECTORY ${LEAPSTONE_GEN_ASSET_DIR}/ DESTINATION ${LEAPSTONE_INSTALL_DATADIR})
install(FILES ${LEAPSTONE_DIST_DIR}/${LEAPSTONE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${LEAPSTONE_DIST_DIR}/${LEAPSTONE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${LEAPSTONE_DIST_DIR}/${LEAPSTONE_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
if(LEAPSTONE_ICON_DIR)
  install(DIRECTORY ${LEAPSTONE_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endif()

# The menu entry and the AppStream file pass the desktop's own validators
# (skipped where those tools are not installed).
add_test(NAME desktop_files_validate
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/lint/desktop_files.sh ${LEAPSTONE_DIST_DIR} ${LEAPSTONE_APP_ID})
set_tests_properties(desktop_files_validate PROPERTIES SKIP_RETURN_CODE 77)
