# Debian packages the project needs, and the one place that installs them.
# Sourced by run.sh and test.sh.

KMD_BUILD_PACKAGES="cmake ninja-build g++ qt6-base-dev libx11-dev libxcb1-dev libxtst-dev libxrender-dev libxfixes-dev libfontconfig-dev libxcb-damage0-dev fonts-dejavu-core fonts-liberation2 fonts-sil-andika fonts-paratype qt6-translations-l10n"
KMD_TEST_PACKAGES="clang-format xvfb openbox trayer faketime chromium clang libclang-rt-14-dev xdotool x11-utils dbus at-spi2-core python3-pyatspi g++-mingw-w64-x86-64-posix qt6-base-dev-tools dpkg-dev desktop-file-utils appstream weston libweston-10-dev qt6-wayland xwayland pkg-config imagemagick python3-dbus python3-icalendar dunst lintian"

kmd_missing_packages() {
    local missing="" p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=" $p"
        fi
    done
    echo "${missing# }"
}

# Installs what is missing (as root), or prints the apt-get line and fails (otherwise).
kmd_ensure_packages() {
    command -v dpkg-query >/dev/null 2>&1 || return 0 # not a Debian system: trust the caller
    local missing
    missing=$(kmd_missing_packages "$@")
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: $missing"
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
    else
        echo "Missing Debian packages. Install them with:"
        echo "  sudo apt-get install $missing"
        return 1
    fi
}

# Configures the build folder once; later runs only build what changed.
kmd_configure() {
    local preset=$1 dir=$2
    if [ ! -f "$dir/build.ninja" ]; then
        cmake --preset "$preset" >/dev/null
    fi
}
