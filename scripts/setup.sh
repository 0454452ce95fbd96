#!/usr/bin/env bash
# Installs every Debian package that building, testing and running the game needs.
# Does nothing when all of them are present; uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git python3
  nlohmann-json3-dev libfmt-dev libglm-dev
  libbox2d-dev libssl-dev libcurl4-openssl-dev libcpp-httplib-dev libsqlite3-dev libstb-dev libenet-dev ca-certificates
  redis-server libhiredis-dev libboost1.81-dev
  libsdl2-dev libopenal-dev libepoxy-dev libfreetype-dev libharfbuzz-dev libfontconfig-dev libicu-dev librsvg2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libglx-mesa0 glslang-tools
  clang clang-format libclang-rt-14-dev libfuzzer-14-dev
  fonts-noto-core fonts-noto-cjk
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "setup: installing ${missing[*]}"
as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
