# Installation and the Debian package: the program, its sounds in the data folder, the desktop
# entry, the icon in several sizes and the AppStream metadata.
add_executable(export-icon ${PROJECT_SOURCE_DIR}/src/app/export_icon.cpp)
target_link_libraries(export-icon PRIVATE zandrel_ui zandrel_dialogs Qt6::Widgets)
zandrel_include_tree(export-icon ${ZANDREL_WINDOW_CORE_FOLDERS} dialogs ui app)
set(ZANDREL_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
add_custom_command(OUTPUT ${ZANDREL_ICON_DIR}/256x256/apps/org.example.zandrel.png
    COMMAND export-icon ${ZANDREL_ICON_DIR}
    DEPENDS export-icon
    COMMENT "Drawing the program's icon")
add_custom_target(zandrel-icons ALL DEPENDS ${ZANDREL_ICON_DIR}/256x256/apps/org.example.zandrel.png)

install(TARGETS zandrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS zandrel-sound LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/zandrel)
install(TARGETS zandrel-statistics LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/zandrel)
install(FILES ${ZANDREL_SOUNDS} DESTINATION ${CMAKE_INSTALL_DATADIR}/zandrel)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/org.example.zandrel.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The release in the metadata is the project's version, as the program and the package give it.
configure_file(${PROJECT_SOURCE_DIR}/packaging/org.example.zandrel.metainfo.xml
    ${CMAKE_BINARY_DIR}/packaging/org.example.zandrel.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/org.example.zandrel.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${ZANDREL_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

set(CPACK_PACKAGE_NAME zandrel)
set(CPACK_PACKAGE_VENDOR "Zandrel developers")
set(CPACK_PACKAGE_CONTACT "Zandrel developers <author@zandrel.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Five-card draw poker against three computer players")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6, libqt6sql6-sqlite, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "kdegames-card-data-kf5")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
