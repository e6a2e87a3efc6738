# What an installation of the game holds, in the places a Debian system keeps a game's files,
# and the Debian package CPack makes of it (`./yulefind.sh package`):
#   games/yulefind                           the program
#   share/games/yulefind/                    its packaged files, fonts and their notes included
#   share/applications/ID.desktop            the menu entry
#   share/icons/hicolor/NxN/apps/ID.png      the icon, drawn by the asset generator
#   share/metainfo/ID.metainfo.xml           the AppStream description
#   share/doc/yulefind/                      the copyright notes of the game and its fonts
# The program finds its files from where it is installed (see app/AssetFolder.cpp).

install(TARGETS yulefind RUNTIME DESTINATION games)
install(DIRECTORY ${YULEFIND_ASSET_DIR}/ DESTINATION share/games/yulefind)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${YULEFIND_APP_ID}.desktop DESTINATION share/applications)
install(DIRECTORY ${YULEFIND_ICON_DIR}/ DESTINATION share/icons/hicolor)
configure_file(${CMAKE_CURRENT_LIST_DIR}/${YULEFIND_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${YULEFIND_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${YULEFIND_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION share/doc/yulefind)
install(DIRECTORY ${YULEFIND_ASSET_DIR}/ DESTINATION share/doc/yulefind
        FILES_MATCHING PATTERN "*.LICENSE.txt")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME yulefind)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Yulefind")
set(CPACK_PACKAGE_CONTACT "Yulefind maintainers <maintainers@yulefind.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Christmas hidden-object game")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Ten festive scenes, each hiding ten objects to find against the clock.\n"
    " Yulefind is a touch-driven hidden-object game: tap the objects of the list\n"
    " before the minute runs out, earn up to three stars a level and unlock the\n"
    " next one. It plays with a mouse or a touch screen, in a window or full screen.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# The libraries the program needs are read off the binary by dpkg-shlibdeps, not listed here,
# but for the sound mixer and the picture loader: they are loaded when first needed (not
# linked), so dpkg-shlibdeps cannot see them, and they are named with the versions the program
# was built against.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
pkg_check_modules(YULEFIND_MIXER_PACKAGE REQUIRED SDL2_mixer)
pkg_check_modules(YULEFIND_IMAGE_PACKAGE REQUIRED SDL2_image)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0 (>= ${YULEFIND_MIXER_PACKAGE_VERSION}), \
libsdl2-image-2.0-0 (>= ${YULEFIND_IMAGE_PACKAGE_VERSION})")
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
