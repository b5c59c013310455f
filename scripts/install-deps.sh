#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, or, with --fuzz, those the
# fuzz build needs besides: clang, and the compiler-rt package that holds libFuzzer and clang's
# sanitizer runtimes. Quiet and quick when everything is already there.
set -euo pipefail

build_packages=(
  build-essential cmake ninja-build ccache pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libcurl4-openssl-dev nlohmann-json3-dev libpugixml-dev
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev
  liblzma-dev libpng-dev libjpeg-dev libsqlite3-dev libssl-dev liblcms2-dev
  libgtest-dev libgmock-dev libbenchmark-dev libglu1-mesa-dev
  libcpp-httplib-dev libnanoflann-dev robin-map-dev
  fonts-wqy-microhei fonts-noto-core xvfb xauth ffmpeg xz-utils
)
fuzz_packages=(clang libclang-rt-dev)

if [ "${1:-}" = --fuzz ]; then packages=("${fuzz_packages[@]}"); else packages=("${build_packages[@]}"); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing ${#missing[@]} missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "error: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "Packages installed."
