#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing) and configures
# one build tree. Usage: scripts/setup.sh release|test
set -euo pipefail
kind=${1:-release}
root=$(cd "$(dirname "$0")/.." && pwd)

packages=(qt6-base-dev zlib1g-dev libjpeg62-turbo-dev libzip-dev libcurl4-openssl-dev
          libgtest-dev cmake ninja-build g++ pkg-config qt6-webengine-dev
          qt6-image-formats-plugins qt6-translations-l10n python3 openssl)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq >/dev/null
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

case "$kind" in
  release) dir="$root/build/release"; opts=(-DCMAKE_BUILD_TYPE=Release -DKESTRUM_SANITIZE=OFF -DKESTRUM_TESTS=OFF) ;;
  test)    dir="$root/build/test";    opts=(-DCMAKE_BUILD_TYPE=Debug -DKESTRUM_SANITIZE=ON) ;;
  *) echo "usage: $0 release|test" >&2; exit 2 ;;
esac

if command -v ccache >/dev/null 2>&1; then
  opts+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$root" -B "$dir" -G Ninja "${opts[@]}" >/dev/null
fi
