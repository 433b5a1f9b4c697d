# The Debian package: `cpack -G DEB` in the build folder writes karvelo_1.5_amd64.deb with
# what `cmake --install` installs under /usr: the program, its desktop entry and icons, and
# the files below (copyright, changelog, manual page, AppStream metainfo).
set(KARVELO_PACKAGE_CONTACT "Seltrix <karvelo@karvelo.example>"
    CACHE STRING "Maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME karvelo)
set(CPACK_PACKAGE_VENDOR Seltrix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Tiskanje etiket na pole A4 (label printing on A4 sheets)")
set(CPACK_PACKAGE_CONTACT "${KARVELO_PACKAGE_CONTACT}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The lines after the summary go without a leading blank: CPack gives each continuation
# line the one blank that Debian's format asks for, and a second one would make it a
# verbatim line that `apt show` prints unwrapped.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Karvelo prints text labels on A4 sheets of adhesive labels: sheet templates,\nan address book, a picture on every label and a print preview. Slovenian\ninterface.")
# Library dependencies as dpkg-shlibdeps finds them, plus Qt's platform plugins, which
# the program loads at run time rather than links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Slovenian for Qt's own dialogs; the Tahoma face the main window is laid out for.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-wine")

# The day this version was released: the changelog entry, the manual page and the
# metainfo release carry it beside the project's version.
set(KARVELO_RELEASE_DATE 2026-12-13)
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C date -u -R -d ${KARVELO_RELEASE_DATE}
                OUTPUT_VARIABLE KARVELO_RELEASE_DATE_DEBIAN OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

# The AppStream id is the maker's web domain reversed, then the program's name
# (https://www.karvelo.example/ gives example.karvelo.karvelo); the screenshot lies on that site.
string(REGEX REPLACE "^[a-z]+://(www\\.)?([^/:]+).*$" "\\2" karvelo_web_host "${KARVELO_WEB_SITE}")
string(REPLACE "." ";" karvelo_web_labels "${karvelo_web_host}")
list(REVERSE karvelo_web_labels)
list(JOIN karvelo_web_labels "." karvelo_web_reversed)
set(KARVELO_APPSTREAM_ID "${karvelo_web_reversed}.karvelo")
string(REGEX REPLACE "/+$" "" karvelo_web_base "${KARVELO_WEB_SITE}")
set(KARVELO_SCREENSHOT_URL "${karvelo_web_base}/slike/karvelo.png")

set(package_in ${CMAKE_SOURCE_DIR}/resources/package)
set(package_out ${CMAKE_BINARY_DIR}/package)
configure_file(${package_in}/changelog.in ${package_out}/changelog @ONLY)
configure_file(${package_in}/karvelo.1.in ${package_out}/karvelo.1 @ONLY)
configure_file(${package_in}/karvelo.metainfo.xml.in ${package_out}/${KARVELO_APPSTREAM_ID}.metainfo.xml @ONLY)
# Karvelo is its own upstream, so the package is native (its version has no Debian
# revision) and its changelog is changelog.gz, not changelog.Debian.gz. Debian keeps
# changelogs and manual pages compressed, at the highest level and without a
# time stamp so that the same input gives the same bytes.
add_custom_command(OUTPUT ${package_out}/changelog.gz ${package_out}/karvelo.1.gz
                   COMMAND gzip -9 -n -k -f ${package_out}/changelog ${package_out}/karvelo.1
                   DEPENDS ${package_out}/changelog ${package_out}/karvelo.1 VERBATIM)
add_custom_target(karvelo_package_files ALL
                  DEPENDS ${package_out}/changelog.gz ${package_out}/karvelo.1.gz)

install(FILES ${package_in}/copyright ${package_out}/changelog.gz DESTINATION share/doc/karvelo)
install(FILES ${package_out}/karvelo.1.gz DESTINATION share/man/man1)
install(FILES ${package_out}/${KARVELO_APPSTREAM_ID}.metainfo.xml DESTINATION share/metainfo)

include(CPack)
