# Install layout (cmake --install build --prefix DIR):
#   DIR/bin/kalvon, DIR/bin/KalvonThemeMaker
#   DIR/libexec/kalvon/kalvon-audio the audio program both start
#   DIR/share/kalvon/data/          the default theme, the help and the programs' pictures
#   DIR/share/applications, share/metainfo, share/icons/hicolor, share/mime/packages,
#   share/man/man6, share/doc/kalvon (the copyright, the licence text, the changelog)
# With KALVON_DEBIAN_LAYOUT (the Debian package, ./kalvon.sh package), as Debian lays out a game:
#   DIR/games/kalvon, DIR/games/KalvonThemeMaker
#   DIR/libexec/kalvon/kalvon-audio    (where Debian keeps a package's helper programs)
#   DIR/share/games/kalvon/data/
# and no licence text: the copyright file names the GPL's in /usr/share/common-licenses.
# The programs find their data from their own folder (paths::programFolderFor looks for
# ../share/games/kalvon and ../share/kalvon) and their audio program from it too
# (paths::audioProgramFor: ../libexec/kalvon), so any prefix works as long as the programs'
# folder, libexec/ and share/ are side by side.
option(KALVON_DEBIAN_LAYOUT "Install as Debian lays out a game: games/ and share/games/kalvon" OFF)
set(KALVON_INSTALL_HELPERS libexec/kalvon)
if(KALVON_DEBIAN_LAYOUT)
    set(CMAKE_INSTALL_BINDIR games)
    set(KALVON_INSTALL_DATA share/games/kalvon)
else()
    set(KALVON_INSTALL_DATA share/kalvon)
endif()
set(CMAKE_INSTALL_DOCDIR share/doc/kalvon)
include(GNUInstallDirs)
if(NOT CMAKE_INSTALL_DATADIR STREQUAL "share" OR CMAKE_INSTALL_BINDIR MATCHES "/")
    message(FATAL_ERROR "The programs look for their data in ../${KALVON_INSTALL_DATA} beside their folder: "
        "CMAKE_INSTALL_BINDIR must be one folder below the prefix and CMAKE_INSTALL_DATADIR \"share\"")
endif()

set(KALVON_APP_IDS io.github.kalvon.Kalvon io.github.kalvon.KalvonThemeMaker)
set(dist ${PROJECT_SOURCE_DIR}/dist)

install(TARGETS kalvon KalvonThemeMaker RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS kalvon-audio RUNTIME DESTINATION ${KALVON_INSTALL_HELPERS})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data DESTINATION ${KALVON_INSTALL_DATA})
foreach(id IN LISTS KALVON_APP_IDS)
    install(FILES ${dist}/${id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${dist}/${id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endforeach()
install(DIRECTORY ${dist}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
# The theme files' type (application/x-kalvon-theme), which the editor's menu entry opens.
install(FILES ${dist}/kalvon.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

# The changelog as installed: with SOURCE_DATE_EPOCH set (./kalvon.sh package sets it to the last
# commit's time), its top entry is dated by the commit the files carry, so it never says a change
# came later than the files it describes.
set(changelog ${CMAKE_BINARY_DIR}/dist/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${dist}/debian/changelog)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    file(READ ${dist}/debian/changelog text)
    string(TIMESTAMP commit_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
    # The top entry's trailer line: " -- maintainer <address>  date".
    string(FIND "${text}" "\n -- " trailer)
    string(SUBSTRING "${text}" ${trailer} -1 rest)
    string(FIND "${rest}" ">  " address_end)
    string(SUBSTRING "${rest}" 1 -1 after_newline)
    string(FIND "${after_newline}" "\n" line_end)
    if(trailer EQUAL -1 OR address_end EQUAL -1 OR line_end EQUAL -1)
        message(FATAL_ERROR "dist/debian/changelog's top entry has no trailer line")
    endif()
    math(EXPR date_start "${trailer} + ${address_end} + 3")
    math(EXPR date_end "${trailer} + 1 + ${line_end}")
    string(SUBSTRING "${text}" 0 ${date_start} before)
    string(SUBSTRING "${text}" ${date_end} -1 after)
    file(WRITE ${changelog}.dated "${before}${commit_date}${after}")
    configure_file(${changelog}.dated ${changelog} COPYONLY)
else()
    configure_file(${dist}/debian/changelog ${changelog} COPYONLY)
endif()

# Manual pages and the changelog go in compressed, as Debian keeps them (gzip -n: no name or
# time in the header, so the same input gives the same bytes).
find_program(KALVON_GZIP NAMES gzip REQUIRED)
set(compressed_docs)
foreach(doc IN ITEMS ${dist}/kalvon.6 ${dist}/KalvonThemeMaker.6 ${changelog})
    get_filename_component(name ${doc} NAME)
    set(out ${CMAKE_BINARY_DIR}/dist/${name}.gz)
    add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/dist
        COMMAND ${KALVON_GZIP} -9 -n -c ${doc} > ${out}
        DEPENDS ${doc}
        VERBATIM)
    list(APPEND compressed_docs ${out})
endforeach()
add_custom_target(kalvon_compressed_docs ALL DEPENDS ${compressed_docs})
install(FILES ${CMAKE_BINARY_DIR}/dist/kalvon.6.gz ${CMAKE_BINARY_DIR}/dist/KalvonThemeMaker.6.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${dist}/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# A package whose version has a Debian revision keeps its changelog as changelog.Debian.gz.
if(KALVON_DEBIAN_LAYOUT)
    install(FILES ${CMAKE_BINARY_DIR}/dist/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR}
        RENAME changelog.Debian.gz)
else()
    install(FILES ${CMAKE_BINARY_DIR}/dist/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
if(NOT KALVON_DEBIAN_LAYOUT)
    install(FILES ${PROJECT_SOURCE_DIR}/COPYING DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

# The Debian package (./kalvon.sh package): its dependencies come from the installed binaries
# (dpkg-shlibdeps), except the two libraries the audio program opens itself when its device
# first opens, which no tool can see.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalvon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The package's version is its changelog's top entry: the programs' version and a Debian revision
# that rises with each package of it, so a package manager takes each new one for an update.
file(STRINGS ${dist}/debian/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^kalvon \\(([0-9.]+)-([0-9]+)\\) ")
    message(FATAL_ERROR "dist/debian/changelog must start with an entry \"kalvon (VERSION-REVISION) ...\"")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "dist/debian/changelog's top entry is version ${CMAKE_MATCH_1}, the programs' ${PROJECT_VERSION}")
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_2})
set(CPACK_PACKAGE_CONTACT "The Kalvon Project <kalvon@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "multiplayer falling-block puzzle game")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Kalvon is a falling-block puzzle game for one player, two players on one
keyboard, or up to six players over the internet through the game server
built into every copy. Its look, sounds and music come from themes, which
the included Kalvon Theme Maker creates and edits.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://kalvon.example.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libsdl2-mixer-2.0-0, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "timgm6mb-soundfont")
# The staged package is made as Debian's own tools make one (cmake/KalvonDebianStage.cmake): the
# programs stripped, the compiler's version notes (.comment) too, and every folder and file given
# its fixed mode, whatever the builder's umask. The control files are 0644 too.
set(CPACK_KALVON_STRIP ${CMAKE_STRIP})
set(CPACK_KALVON_PROGRAMS ${CMAKE_INSTALL_BINDIR}/kalvon ${CMAKE_INSTALL_BINDIR}/KalvonThemeMaker
    ${KALVON_INSTALL_HELPERS}/kalvon-audio)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/KalvonDebianStage.cmake)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
# With SOURCE_DATE_EPOCH set (./kalvon.sh package sets it to the last commit's time), CPack gives
# every member of the package and of its archives that time, owner root and a sorted place: two
# builds of one commit give the same bytes.
include(CPack)
