# The Debian package: `cpack -G DEB` in the build folder writes karvelo_1.5_amd64.deb with
# what `cmake --install` installs (the program, its desktop entry and icons) under /usr.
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
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Karvelo prints text labels on A4 sheets of adhesive labels: sheet templates, an\n address book, a picture on every label and a print preview. Slovenian interface.")
# Library dependencies as dpkg-shlibdeps finds them, plus Qt's platform plugins, which
# the program loads at run time rather than links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Slovenian for Qt's own dialogs; the Tahoma face the main window is laid out for.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-wine")

include(CPack)
