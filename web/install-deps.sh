#!/usr/bin/env bash
# Installs what the web build ("build") or its browser test ("test") needs, only what is missing:
# Debian's emscripten, the header-only libraries and this machine's compiler (for the font bake
# tool the build runs) for the build; Chromium from apt and
# playwright-core from npm (never a browser download) for the test.
set -euo pipefail
cd "$(dirname "$0")"

case "${1:-build}" in
    build) packages=(emscripten nlohmann-json3-dev libstb-dev fonts-dejavu-core cmake ninja-build g++) ;;
    test) packages=(chromium) ;;
    *) echo "usage: $0 build|test" >&2; exit 2 ;;
esac
command -v node >/dev/null || packages+=(nodejs)
if [ "${1:-build}" = test ] && ! command -v npm >/dev/null; then packages+=(npm); fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -q
    "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [ "${1:-build}" = test ] && [ ! -d node_modules/playwright-core ]; then
    # The browser is the system's Chromium: playwright-core never fetches one.
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --no-audit --no-fund
fi
