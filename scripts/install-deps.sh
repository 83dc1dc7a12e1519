#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing. Safe to run again.
set -euo pipefail

# The Qt platform plugins are named too: Debian brings them only as a recommended package.
packages=(cmake g++ make qt6-base-dev qt6-qpa-plugins libgl-dev libsqlite3-dev libgtest-dev googletest "$@")

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
