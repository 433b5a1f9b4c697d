#!/usr/bin/env bash
# Builds the Debian package from this build folder into a temporary folder (cpack -G DEB)
# and checks its name, file list and control fields with dpkg-deb. Installs nothing.
# Usage: check-deb.sh CPACK BUILD_DIR
set -euo pipefail
cpack=$1 build=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 \
  || { cat "$out/cpack.log" >&2; fail "cpack failed"; }
deb=$out/karvelo_1.5_amd64.deb
[ -f "$deb" ] || { ls -l "$out" >&2; fail "no karvelo_1.5_amd64.deb"; }

# The files, without folders: exactly the program, the desktop entry and three icons.
files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sort)
expected="./usr/bin/karvelo
./usr/share/applications/karvelo.desktop
./usr/share/icons/hicolor/32x32/apps/karvelo.png
./usr/share/icons/hicolor/48x48/apps/karvelo.png
./usr/share/icons/hicolor/64x64/apps/karvelo.png"
[ "$files" = "$expected" ] || fail "file list:
$files"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = karvelo ] || fail "Package: $(field Package)"
[ "$(field Version)" = 1.5 ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
[ "$(field Recommends)" = "qt6-translations-l10n, fonts-wine" ] || fail "Recommends: $(field Recommends)"
depends=$(field Depends)
# Found by dpkg-shlibdeps from the program's libraries, each with a version floor.
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libsqlcipher0; do
  [[ ", $depends" == *", $package (>= "* ]] || fail "Depends lacks $package: $depends"
done
[[ ", $depends," == *", qt6-qpa-plugins,"* ]] || fail "Depends lacks qt6-qpa-plugins: $depends"

# The program in the package runs from its own folder: it is a stripped x86-64 binary.
dpkg-deb -x "$deb" "$out/root"
file "$out/root/usr/bin/karvelo" | grep -q 'ELF 64-bit.*x86-64.*stripped' \
  && ! file "$out/root/usr/bin/karvelo" | grep -q 'not stripped' || fail "$(file "$out/root/usr/bin/karvelo")"
grep -qx 'Exec=karvelo' "$out/root/usr/share/applications/karvelo.desktop" || fail "desktop entry Exec"
echo "karvelo_1.5_amd64.deb: $(wc -l <<<"$files") files; Depends: $depends"
