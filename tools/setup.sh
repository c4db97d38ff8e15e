#!/bin/sh
# Installs the Debian packages listed in tools/packages.txt that are missing, then
# fetches the remastered typeface.
set -eu
here=$(dirname "$0")
missing=""
for p in $(grep -v '^#' "$here/packages.txt"); do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
if [ -n "$missing" ]; then
  echo "[setup] installing:$missing"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  # A fresh machine has no package lists yet; a stale one may lack a package.
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends $missing
fi

# The remastered typeface: Orbitron (SIL Open Font License, fonts/OFL.txt) from the npm
# registry as a variable-weight WOFF2 web font, unpacked to fonts/Orbitron.ttf. `npm pack`
# only downloads the package (it runs none of its scripts). The game runs without the
# typeface, so a failed fetch only warns.
fetch_typeface() {
  root=$(cd "$here/.." && pwd)
  target="$root/fonts/Orbitron.ttf"
  [ -s "$target" ] && return 0
  if ! command -v npm >/dev/null 2>&1 || ! command -v woff2_decompress >/dev/null 2>&1; then
    echo "[setup] npm or woff2_decompress missing: no remastered typeface"
    return 0
  fi
  work=$(mktemp -d)
  if (cd "$work" && npm pack --silent "$ORBITRON_PACKAGE" >/dev/null 2>&1 && tar xzf ./*.tgz) &&
     woff2_decompress "$work/package/files/orbitron-latin-wght-normal.woff2" >/dev/null 2>&1 &&
     [ -s "$work/package/files/orbitron-latin-wght-normal.ttf" ]; then
    mkdir -p "$root/fonts"
    cp "$work/package/files/orbitron-latin-wght-normal.ttf" "$target.part" && mv "$target.part" "$target"
    echo "[setup] fonts/Orbitron.ttf from $ORBITRON_PACKAGE"
  else
    echo "[setup] could not fetch $ORBITRON_PACKAGE: no remastered typeface"
  fi
  rm -rf "$work"
}
ORBITRON_PACKAGE="@fontsource-variable/orbitron@5.3.0"
fetch_typeface
