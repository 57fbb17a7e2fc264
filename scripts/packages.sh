# Sourced by the other scripts: installs the Debian packages that are missing, and only those.

# help2man makes the manual pages from the programs' --help; Qt's Linguist tools (the CMake
# functions in qt6-tools-dev, lupdate and lrelease in qt6-l10n-tools) build the window's
# catalogues.
build_packages=(cmake ninja-build g++ qt6-base-dev libzip-dev zlib1g-dev pkgconf libxcb1-dev fonts-liberation2
    fonts-urw-base35 qt6-translations-l10n help2man qt6-tools-dev qt6-l10n-tools)
# The tests, with the freedesktop validators the staged install's check runs, and the virtual X
# server, window manager and X test extension of the window's desktop tests; ImageMagick writes
# the bitmaps the bitmap reader's tests read, with the pictures they must show; the Debian
# package is built (deb_packages below) and checked by lintian; Qt's GTK platform theme and
# GNOME's extra themes give the desktop looks the window's text must read under; Weston and
# Qt's Wayland platform run the window as a Wayland client; xclip offers the clipboard data
# another program might.
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev desktop-file-utils appstream
    xvfb xauth openbox x11-utils libxcb-xtest0-dev imagemagick dpkg-dev file lintian
    qt6-gtk-platformtheme gnome-themes-extra weston qt6-wayland xclip)
# The tests labelled slow: LibreOffice reads back the RTF files we write, and Draw writes the
# metafiles the metafile player must show as LibreOffice does (the nogui Draw: the GUI one
# would take out the nogui Writer, whose core it cannot share); pdftoppm (poppler-utils)
# pictures the half-block art LibreOffice prints, and Chromium shows its page, in DejaVu Sans
# Mono (fonts-dejavu-core); AbiWord reads its RTF too.
slow_test_packages=(libreoffice-writer-nogui libreoffice-draw-nogui poppler-utils fonts-dejavu-core chromium abiword)
fuzz_packages=(clang libclang-rt-14-dev)
# Building the Debian package: CPack asks dpkg-shlibdeps (dpkg-dev) and file for its dependencies.
deb_packages=(dpkg-dev file)
# The converter's benchmark measures it against jp2a; LibreOffice opens the OpenDocument art;
# the colour view's is measured with the accessibility bus on too (a session bus and AT-SPI).
bench_packages=(jp2a libreoffice-writer-nogui dbus-daemon at-spi2-core)

ensure_packages() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing ${missing[*]}" >&2
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
