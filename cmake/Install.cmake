# Installing Rivuka as a desktop program, and the Debian package built from the same
# rules (cpack -G DEB in the build folder). Needs the target rivuka and
# RIVUKA_GUIDE_DIR (ui/CMakeLists.txt).
include(GNUInstallDirs)

install(TARGETS rivuka RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/guide.html DESTINATION ${RIVUKA_GUIDE_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/rivuka.desktop
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/rivuka.svg
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME rivuka)
set(CPACK_PACKAGE_VENDOR "the Rivuka authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "memo pad with 170 short memos in 10 tabbed pages")
set(CPACK_PACKAGE_DESCRIPTION "Rivuka keeps 170 short memos (links, passwords to paste, snippets,
small tables) in 10 tabbed pages of 17 slots, with a read-only view mode, a write
mode, line tools, spreadsheet clipboard conversions and web title helpers. Its user
interface is in Japanese; its data files are Shift_JIS INI files.")
set(CPACK_PACKAGE_CONTACT "the Rivuka authors")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The linked libraries come from dpkg-shlibdeps. libcurl is opened at run time, so
# dpkg-shlibdeps cannot see it, and the fonts that stand in for the Windows gothic
# fonts are no library: both are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, fonts-ipafont-gothic")
include(CPack)
