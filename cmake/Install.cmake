# Installing Rivuka as a desktop program, and the Debian package built from the same
# rules (cpack -G DEB in the build folder). Needs the target rivuka and
# RIVUKA_GUIDE_DIR (ui/CMakeLists.txt).
include(GNUInstallDirs)

install(TARGETS rivuka RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/guide.html DESTINATION ${RIVUKA_GUIDE_DIR})
install(FILES ${RIVUKA_QM_FILES} DESTINATION ${RIVUKA_TRANSLATIONS_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/rivuka.desktop
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/rivuka.svg
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)

# The manual page and the package's changelog, compressed as Debian keeps them
# (gzip -n: no name or time stamp, so the same source gives the same bytes).
set(RIVUKA_MAN_PAGE ${CMAKE_CURRENT_BINARY_DIR}/rivuka.1.gz)
set(RIVUKA_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${RIVUKA_MAN_PAGE}
  COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/data/rivuka.1 > ${RIVUKA_MAN_PAGE}
  DEPENDS ${PROJECT_SOURCE_DIR}/data/rivuka.1
  VERBATIM)
add_custom_command(OUTPUT ${RIVUKA_CHANGELOG}
  COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${RIVUKA_CHANGELOG}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(rivuka_docs ALL DEPENDS ${RIVUKA_MAN_PAGE} ${RIVUKA_CHANGELOG})
install(FILES ${RIVUKA_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${RIVUKA_CHANGELOG} ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${RIVUKA_GUIDE_DIR})

# The AppStream metainfo, which software centres read; its id is reverse-DNS as
# AppStream asks, the desktop entry keeps its short name (its launchable).
set(RIVUKA_APPSTREAM_ID io.github.rivuka.Rivuka)
set(RIVUKA_HOMEPAGE_URL "https://rivuka.github.io/"
  CACHE STRING "The project's home page named in the AppStream metainfo")
set(RIVUKA_SCREENSHOT_URL "https://rivuka.github.io/screenshot.png"
  CACHE STRING "Where the screenshot named in the AppStream metainfo is served")
configure_file(${PROJECT_SOURCE_DIR}/data/${RIVUKA_APPSTREAM_ID}.metainfo.xml
  ${CMAKE_CURRENT_BINARY_DIR}/${RIVUKA_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${RIVUKA_APPSTREAM_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)

set(CPACK_PACKAGE_NAME rivuka)
set(CPACK_PACKAGE_VENDOR "the Rivuka authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "memo pad with 170 short memos in 10 tabbed pages")
# The lines of the package description stay within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION "Rivuka keeps 170 short memos (links, passwords to paste, snippets,
small tables) in 10 tabbed pages of 17 slots, with a read-only view mode,
a write mode, line tools, spreadsheet clipboard conversions and web title
helpers. Its user interface is in Japanese; its data files are Shift_JIS
INI files.")
set(CPACK_PACKAGE_CONTACT "Rivuka authors <rivuka@users.noreply.github.com>"
  CACHE STRING "The package's maintainer, a name and a mail address")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The linked libraries come from dpkg-shlibdeps. libcurl is opened at run time, so
# dpkg-shlibdeps cannot see it, and the fonts that stand in for the Windows gothic
# fonts are no library: both are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, fonts-ipafont-gothic")
# The Wayland platform plugin is a plugin, which dpkg-shlibdeps does not see either.
# The tool menu starts a calculator and a terminal when one is installed. Qt's own
# catalogues put the font dialog and the box buttons in the interface's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "qt6-wayland, qt6-translations-l10n, gnome-calculator | kcalc | mate-calc | galculator | qalculate-gtk | x11-apps, x-terminal-emulator")
include(CPack)
