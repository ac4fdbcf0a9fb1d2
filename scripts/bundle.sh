#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds pubshell-VERSION-x86_64.tar.gz in build-bundle/: pubshell, pubtool and its checker with
# every library they need but the C library's own, Qt's engine process, resources and locales,
# the xcb and Wayland platform plugins, and the demo. Unpacked anywhere, it runs from there, on a
# system without Qt: each program finds the libraries beside it by its own path ($ORIGIN), and
# Qt finds the rest through the qt.conf beside each program.
#   ./scripts/bundle.sh            then   tar xf pubshell-*.tar.gz && pubshell-*/pubshell
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
if ! command -v patchelf >/dev/null; then
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends patchelf
fi
# The package's build: the same programs as the Debian package, built once for both.
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DPUBSHELL_BUILD_TESTS=OFF -DPUBSHELL_PACKAGE=ON >/dev/null
cmake --build build-package -j"$(nproc)" --target pubshell pubtool pubtool-check demo >/dev/null
built=build-package

version=$(sed -n 's/^project(pubshell VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name="pubshell-$version-$(uname -m)"
out=build-bundle/$name
rm -rf "$out" "$out.tar.gz"
mkdir -p build-bundle
mkdir -p "$out"/{bin,lib,libexec/pubshell,plugins,share/pubshell}

qt_libexec=$(/usr/lib/qt6/bin/qtpaths --query QT_INSTALL_LIBEXECS)
qt_plugins=$(/usr/lib/qt6/bin/qtpaths --query QT_INSTALL_PLUGINS)
qt_data=$(/usr/lib/qt6/bin/qtpaths --query QT_INSTALL_DATA)
qt_translations=$(/usr/lib/qt6/bin/qtpaths --query QT_INSTALL_TRANSLATIONS)

cp "$built/bin/pubshell" "$built/bin/pubtool" "$out/bin/"
cp "$built/bin/pubtool-check" "$out/libexec/pubshell/"
cp "$qt_libexec/QtWebEngineProcess" "$out/libexec/"
# The platforms (X11, Wayland, and off screen for pubtool check without a display) and what they load: the Wayland shells and decorations, the
# X11 and Wayland OpenGL glue, the keyboard's compose input, images, printing, TLS.
for dir in platforms wayland-shell-integration wayland-decoration-client wayland-graphics-integration-client \
  xcbglintegrations platforminputcontexts imageformats printsupport tls; do
  [ -d "$qt_plugins/$dir" ] && cp -r "$qt_plugins/$dir" "$out/plugins/"
done
find "$out/plugins/platforms" -type f ! -name "libqxcb.so" ! -name "libqwayland-*.so" ! -name "libqoffscreen.so" -delete
cp -r "$qt_data/resources" "$out/resources"
mkdir -p "$out/translations"
cp -r "$qt_translations/qtwebengine_locales" "$out/translations/"
cp -rL "$built/demo" "$out/share/pubshell/demo"
# The Flash player, with its licences.
if [ -f "$built/share/pubshell/flash/ruffle.js" ]; then cp -r "$built/share/pubshell/flash" "$out/share/pubshell/flash"; fi
# For systems without fonts, found by the programs only where the system has no font
# configuration: one with the system's fonts and the bundle's own.
mkdir -p "$out/share/fontconfig" "$out/share/fonts"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf \
  /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf /usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf "$out/share/fonts/"
cat >"$out/share/fontconfig/fonts.conf" <<'CONF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <dir prefix="relative">../fonts</dir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <alias><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias><family>serif</family><prefer><family>DejaVu Serif</family></prefer></alias>
  <alias><family>monospace</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
</fontconfig>
CONF
rm -f "$out/share/pubshell/demo/pubshell"

# Every library the programs and plugins load (ldd lists each one's whole closure), but the C
# library's own, which every system has in the version its programs need (and which must match
# the system's loader).
is_system_library() {
  case "$(basename "$1")" in
    ld-linux*.so*|libc.so*|libm.so*|libpthread.so*|libdl.so*|librt.so*|libresolv.so*|libutil.so*|libanl.so*) return 0 ;;
  esac
  return 1
}
mapfile -t elves < <(find "$out" -type f \( -name '*.so*' -o -perm -u+x \) -exec sh -c 'head -c4 "$1" | grep -q ELF' _ {} \; -print)
for elf in "${elves[@]}"; do
  ldd "$elf" | awk '/=> \// {print $3}'
done | sort -u | while read -r library; do
  is_system_library "$library" && continue
  cp -L "$library" "$out/lib/"
  echo "$library" >>"$out/.carried"
done
# Each ELF file looks for its libraries in lib/, relative to where it lies. DT_RPATH, not
# RUNPATH, so that it holds for the libraries' own dependencies too.
find "$out" -type f -exec sh -c 'head -c4 "$1" | grep -q ELF' _ {} \; -print | while read -r elf; do
  relative=$(realpath --relative-to="$(dirname "$elf")" "$out/lib")
  patchelf --force-rpath --set-rpath "\$ORIGIN/$relative" "$elf"
done

# Qt's paths, relative to each program's folder.
write_qt_conf() {  # folder prefix-relative-to-it
  printf '[Paths]\nPrefix=%s\nLibraries=lib\nLibraryExecutables=libexec\nPlugins=plugins\nData=.\nTranslations=translations\n' \
    "$2" >"$1/qt.conf"
}
write_qt_conf "$out/bin" ..
write_qt_conf "$out/libexec" ..
write_qt_conf "$out/libexec/pubshell" ../..
# The licences: the program's own, and the copyright file of every Debian package the bundle
# carries a file of (Qt, its web engine and their libraries, the engine's process and resources,
# the fonts), as their licences ask of whoever ships them.
mkdir -p "$out/share/doc/pubshell"
cp LICENSE THIRD-PARTY.md "$out/share/doc/pubshell/"
{
  cat "$out/.carried"
  echo "$qt_libexec/QtWebEngineProcess"
  find "$qt_plugins" "$qt_data/resources" -type f
  echo /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  echo /usr/share/fonts/truetype/paratype/PTS55F.ttf
} | while read -r file; do
  # Debian may have registered the file under /usr/lib or /lib (merged /usr).
  dpkg -S "$file" 2>/dev/null || dpkg -S "$(readlink -f "$file")" 2>/dev/null || dpkg -S "${file#/usr}" 2>/dev/null || true
done | cut -d: -f1 | sort -u | while read -r package; do
  [ -f "/usr/share/doc/$package/copyright" ] || continue
  mkdir -p "$out/share/doc/$package"
  cp "/usr/share/doc/$package/copyright" "$out/share/doc/$package/"
done
rm -f "$out/.carried"
ln -s bin/pubshell "$out/pubshell"
ln -s bin/pubtool "$out/pubtool"
cat >"$out/README" <<TEXT
pubshell $version for $(uname -m) Linux, with its own Qt $(/usr/lib/qt6/bin/qtpaths --qt-version) and web engine.
Unpack anywhere and run from there:
  ./pubshell [PUBLICATION_DIR]      the reader (./pubshell share/pubshell/demo: the demo)
  ./pubtool --help                  the authors' tool
Needs only the C library (glibc $(ldd --version | head -1 | awk '{print $NF}') or newer) and an X11 or Wayland session
with its keyboard descriptions (xkb-data, which the web engine reads from /usr/share/X11/xkb).
Without an OpenGL driver it draws in software; without fonts it uses its own.
Licences: share/doc/pubshell (the program's own, Apache-2.0, and THIRD-PARTY.md), share/doc/*/copyright
(every package it carries a file of; Qt and its web engine are LGPL-3.0: see THIRD-PARTY.md for
what shipping the bundle asks of you).
TEXT
tar -C build-bundle -czf "$out.tar.gz" "$name"
echo "$out.tar.gz ($(du -h "$out.tar.gz" | cut -f1))"
