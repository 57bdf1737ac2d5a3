#!/usr/bin/env bash
# The Debian package made from this build: its files listed, its dependencies read, unpacked into
# a scratch root and started there; its desktop file, AppStream data and manual page checked by
# the tools the desktop and Debian check them with.
# Usage: package_test.sh BUILD_FOLDER VERSION
set -euo pipefail
build=$1
version=$2
if ! command -v dpkg-deb >/dev/null; then
  echo "SKIP: dpkg-deb is not installed"
  exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack could not make the package"; }
deb="$scratch/out/haltrin_${version}_amd64.deb"
[[ -f $deb ]] || fail "no $(basename "$deb") among: $(ls "$scratch/out")"

listing=$(dpkg-deb -c "$deb" | awk '{print $6}')
expected=(
  ./usr/bin/haltrin
  ./usr/share/applications/example.haltrin.Haltrin.desktop
  ./usr/share/metainfo/example.haltrin.Haltrin.metainfo.xml
  ./usr/share/icons/hicolor/scalable/apps/haltrin.svg
  ./usr/share/man/man1/haltrin.1.gz
  ./usr/share/doc/haltrin/copyright
  ./usr/share/doc/haltrin/changelog.gz
  ./usr/share/haltrin/installed
)
for size in 16 24 32 48 64 128 256 512; do
  expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/haltrin.png")
done
for path in "${expected[@]}"; do
  grep -qxF "$path" <<<"$listing" || fail "the package lacks $path"
done

# Libraries found by dpkg-shlibdeps, and what the program loads that no link shows.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libsqlite3-0 libsodium23 libhunspell hunspell-en-us fonts-liberation2; do
  grep -q "$package" <<<"$depends" || fail "Depends lacks $package: $depends"
done

root="$scratch/root"
dpkg -x "$deb" "$root"
answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/haltrin" --version)
[[ $answer == "Haltrin $version" ]] || fail "--version from the unpacked package said '$answer'"

desktop-file-validate "$root/usr/share/applications/example.haltrin.Haltrin.desktop" ||
  fail "desktop-file-validate"
appstream=$(appstreamcli validate --no-net "$root/usr/share/metainfo/example.haltrin.Haltrin.metainfo.xml" 2>&1) ||
  { echo "$appstream"; fail "appstreamcli validate"; }
if grep -q '^[EW]:' <<<"$appstream"; then
  echo "$appstream"
  fail "appstreamcli reports errors or warnings"
fi
warnings=$(MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/haltrin.1.gz" 2>&1 >/dev/null)
[[ -z $warnings ]] || fail "man warns: $warnings"
echo "PASS: $(basename "$deb")"
