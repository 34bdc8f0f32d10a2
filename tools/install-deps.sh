#!/usr/bin/env bash
# Installs the Debian packages that Coil's build, tests and benchmarks need;
# with --fuzz also clang and libFuzzer, which only `make fuzz` uses.
# Idempotent: only missing packages are installed, and nothing is printed when
# everything is present. Uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  liblua5.4-dev lua5.4
  libboost-dev
  libcurl4-openssl-dev libssl-dev
  libprotobuf-dev protobuf-compiler
  rapidjson-dev libzip-dev zlib1g-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libsndfile1-dev
  libpcre2-dev
  fonts-dejavu-core
  python3
)
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg -s "$package" >/dev/null 2>&1 ||
     ! dpkg -s "$package" 2>/dev/null | grep -q '^Status: install ok installed'; then
    missing+=("$package")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "install-deps: done"
