#!/usr/bin/env bash
# Builds the Debian package from this build folder into a temporary folder (cpack -G DEB)
# and checks its name, file list and control fields with dpkg-deb, its metadata with the
# tools that read it (appstreamcli, man), and the whole package with lintian, which must
# report no error and no warning. Installs nothing.
# Usage: check-deb.sh CPACK BUILD_DIR
set -euo pipefail
cpack=$1 build=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# The version the build gives the package (project(VERSION) in CMakeLists.txt).
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[[ $version =~ ^[0-9]+\.[0-9]+$ ]] || fail "no version in $build/CPackConfig.cmake: '$version'"
version_re=${version//./\\.}

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 \
  || { cat "$out/cpack.log" >&2; fail "cpack failed"; }
deb=$out/karvelo_${version}_amd64.deb
[ -f "$deb" ] || { ls -l "$out" >&2; fail "no karvelo_${version}_amd64.deb"; }

# The files, without folders: the program, the desktop entry, icons from 32 px to scalable,
# the copyright and changelog, the manual page and the AppStream metainfo.
files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sort)
expected="./usr/bin/karvelo
./usr/share/applications/karvelo.desktop
./usr/share/doc/karvelo/changelog.gz
./usr/share/doc/karvelo/copyright
./usr/share/icons/hicolor/128x128/apps/karvelo.png
./usr/share/icons/hicolor/256x256/apps/karvelo.png
./usr/share/icons/hicolor/32x32/apps/karvelo.png
./usr/share/icons/hicolor/48x48/apps/karvelo.png
./usr/share/icons/hicolor/64x64/apps/karvelo.png
./usr/share/icons/hicolor/scalable/apps/karvelo.svg
./usr/share/man/man1/karvelo.1.gz
./usr/share/metainfo/example.karvelo.karvelo.metainfo.xml"
[ "$files" = "$expected" ] || fail "file list:
$files"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = karvelo ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
[ "$(field Recommends)" = "qt6-translations-l10n, fonts-wine" ] || fail "Recommends: $(field Recommends)"
depends=$(field Depends)
# Found by dpkg-shlibdeps from the program's libraries, each with a version floor.
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libsqlcipher0; do
  [[ ", $depends" == *", $package (>= "* ]] || fail "Depends lacks $package: $depends"
done
[[ ", $depends," == *", qt6-qpa-plugins,"* ]] || fail "Depends lacks qt6-qpa-plugins: $depends"
# The long description: its lines continue the field with one blank each, as Debian's
# format writes a paragraph that tools wrap; two blanks would mark a verbatim line.
description=$(field Description)
long=$(tail -n +2 <<<"$description")
[ -n "$long" ] && ! grep -qv '^ [^ ]' <<<"$long" || fail "Description lines:
$description"

# The program in the package runs from its own folder: it is a stripped x86-64 binary.
dpkg-deb -x "$deb" "$out/root"
file "$out/root/usr/bin/karvelo" | grep -q 'ELF 64-bit.*x86-64.*stripped' \
  && ! file "$out/root/usr/bin/karvelo" | grep -q 'not stripped' || fail "$(file "$out/root/usr/bin/karvelo")"
desktop=$out/root/usr/share/applications/karvelo.desktop
grep -qx 'Exec=karvelo' "$desktop" || fail "desktop entry Exec"
grep -q '^Keywords=.*etikete;' "$desktop" && grep -q '^Keywords\[en\]=.*labels;' "$desktop" \
  || fail "desktop entry Keywords in Slovenian and English"

# Each icon is the size its folder names.
for size in 32 48 64 128 256; do
  file "$out/root/usr/share/icons/hicolor/${size}x$size/apps/karvelo.png" | grep -q "PNG image data, $size x $size," \
    || fail "icon $size: $(file "$out/root/usr/share/icons/hicolor/${size}x$size/apps/karvelo.png")"
done

# The version of this package, in the changelog's entry, the manual page and the metainfo release.
zcat "$out/root/usr/share/doc/karvelo/changelog.gz" | head -1 | grep -q "^karvelo ($version_re) " \
  || fail "changelog: $(zcat "$out/root/usr/share/doc/karvelo/changelog.gz" | head -1)"
zcat "$out/root/usr/share/man/man1/karvelo.1.gz" | grep -q "^\\.TH KARVELO 1 .*\"Karvelo $version_re\"" \
  || fail "manual page title: $(zcat "$out/root/usr/share/man/man1/karvelo.1.gz" | grep '^\.TH')"
metainfo=$out/root/usr/share/metainfo/example.karvelo.karvelo.metainfo.xml
grep -q "<release version=\"$version_re\"" "$metainfo" || fail "metainfo release: $(grep '<release' "$metainfo")"
# Summary and description in English and Slovenian, the screenshot on the maker's site.
for text in '<summary>' '<summary xml:lang="sl">' '<p>' '<p xml:lang="sl">' \
            '<image>https://karvelo.example/slike/karvelo.png</image>'; do
  grep -qF "$text" "$metainfo" || fail "metainfo lacks $text"
done
appstreamcli validate --no-net "$metainfo" >"$out/appstream.log" 2>&1 \
  || { cat "$out/appstream.log" >&2; fail "appstreamcli validate"; }

# Full RELRO and now-binding, and nothing of the compiler's notes left after stripping.
readelf -lW "$out/root/usr/bin/karvelo" | grep -q GNU_RELRO || fail "no RELRO segment"
readelf -dW "$out/root/usr/bin/karvelo" | grep -qE 'BIND_NOW|FLAGS.*NOW' || fail "no now-binding"
! readelf -SW "$out/root/usr/bin/karvelo" | grep -qE ' \.(comment|note) ' || fail "unneeded sections left"

# lintian as Debian's archive would run it: any error or warning fails.
lintian --fail-on error,warning --display-info "$deb" >"$out/lintian.log" 2>&1 \
  || { cat "$out/lintian.log" >&2; fail "lintian"; }
echo "karvelo_${version}_amd64.deb: $(wc -l <<<"$files") files; Depends: $depends"
