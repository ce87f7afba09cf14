# Wine's 32-bit half, for running the 32-bit program here. Source it after
# common.sh; it defines functions and variables only.
#
# Nothing is installed: Debian's 32-bit Wine (the same version as the
# system's 64-bit one) and the libraries it needs are fetched with a private
# apt configuration and unpacked into $BUILD/wine32, with QEMU's user-mode
# emulator from backports (7.2 ignores MAP_FIXED_NOREPLACE, and Wine's
# address-space reservation then takes about a minute per start). Installing
# any :i386 package would replace the system's wine with one that cannot run
# where the kernel has no 32-bit support. The 64-bit side (wineserver,
# explorer, services) stays the system's.

WINE32_DIR="$BUILD/wine32"
WINE32_ROOT="$WINE32_DIR/root"
# The 32-bit loader: a script that runs the real one under the emulator.
WINE32="$WINE32_ROOT/usr/lib/wine/wine"

# The system's Debian repositories, for both architectures, and backports.
wine32_sources() {
    local codename keyring=/usr/share/keyrings/debian-archive-keyring.gpg uri release component
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' "Identifier: Packages" |
        sort -u | while read -r uri release component; do
        case "$release" in "$codename" | "$codename"-*) ;; *) continue ;; esac
        # Debian's own archives only: they are what the keyring signs.
        case "$uri" in */debian/ | */debian-security/) ;; *) continue ;; esac
        echo "deb [arch=amd64,i386 signed-by=$keyring] $uri $release $component"
        if [ "$release" = "$codename" ]; then
            echo "deb [arch=amd64 signed-by=$keyring] $uri $codename-backports $component"
        fi
    done
}

# Fetches and unpacks the 32-bit Wine once per Wine version.
prepare_wine32() {
    local version stamp="$WINE32_DIR/.ready"
    version=$(dpkg-query -W -f='${Version}' wine64)
    if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$version" ]; then
        return 0
    fi
    echo "Fetching Wine $version for 32-bit programs into $WINE32_DIR"
    rm -rf "$WINE32_DIR"
    local apt="$WINE32_DIR/apt"
    mkdir -p "$apt/lists/partial" "$apt/parts" "$WINE32_DIR/debs/partial" "$WINE32_ROOT"
    : >"$apt/status"
    wine32_sources >"$apt/sources.list"
    local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
        -o "Dir::State=$apt" -o "Dir::State::status=$apt/status" -o "Dir::Cache=$apt"
        -o "Dir::Cache::archives=$WINE32_DIR/debs" -o APT::Architectures::=amd64
        -o APT::Architectures::=i386 -o APT::Install-Recommends=false -o Debug::NoLocking=1
        -o APT::Sandbox::User=root)
    apt-get "${options[@]}" -q update >/dev/null || return 1
    local backports
    backports="$(. /etc/os-release && echo "$VERSION_CODENAME")-backports"
    (cd "$WINE32_DIR/debs" && { apt-get "${options[@]}" -q download "qemu-user/$backports" ||
        apt-get "${options[@]}" -q download qemu-user; } >/dev/null) || return 1
    # What the 64-bit side has beside Wine's own dependencies: the X
    # extensions its display driver loads.
    apt-get "${options[@]}" -q -y -d install "wine32:i386=$version" "libwine:i386=$version" \
        libxrender1:i386 libxrandr2:i386 libxi6:i386 libxcursor1:i386 libxcomposite1:i386 \
        libxinerama1:i386 libxfixes3:i386 libxxf86vm1:i386 >/dev/null || return 1
    local deb
    for deb in "$WINE32_DIR"/debs/*_i386.deb "$WINE32_DIR"/debs/libz-mingw-w64_*.deb; do
        dpkg -x "$deb" "$WINE32_ROOT" || return 1
    done
    dpkg -x "$WINE32_DIR"/debs/qemu-user_*.deb "$WINE32_DIR/qemu" || return 1

    local loaderDir="$WINE32_ROOT/usr/lib/wine"
    cp "$WINE32_DIR/qemu/usr/bin/qemu-i386" "$loaderDir/qemu-i386" || return 1
    rm -rf "$WINE32_DIR/qemu" "$WINE32_DIR/debs" "$apt"
    mv "$loaderDir/wine" "$loaderDir/wine.real"
    ln -s /usr/lib/wine/wine64 "$loaderDir/wine64"
    cat >"$WINE32" <<'EOF'
#!/bin/sh
# Wine's 32-bit loader, run under QEMU's user-mode emulation. It is told that
# it is this script (argv[0]): Wine starts 32-bit children through the loader
# of its own name in its own folder, and 64-bit ones through the wine64 there.
here=$(dirname "$(readlink -f "$0")")
WINELOADERNOEXEC=1 exec "$here/qemu-i386" -L "$here/../../.." -0 "$here/wine" \
    -E LD_LIBRARY_PATH=/lib/i386-linux-gnu:/usr/lib/i386-linux-gnu "$here/wine.real" "$@"
EOF
    chmod +x "$WINE32"
    echo "$version" >"$stamp"
}

# The Windows form of a Unix path (Wine's drive Z: is the Unix root).
windows_path() {
    local path
    path=$(readlink -f "$1")
    echo "Z:${path//\//\\}"
}

# Gives the prepared prefix $WINEPREFIX its 32-bit half: Wine's 32-bit DLLs
# in syswow64 (zlib1.dll from the MinGW package beside them) and the 32-bit
# registry, without which GDI+ decodes no picture. Needs its wineserver.
prepare_wineprefix32() {
    local version
    version=$(cat "$WINE32_DIR/.ready")
    if [ -f "$WINEPREFIX/.prepared32" ] && [ "$(cat "$WINEPREFIX/.prepared32")" = "$version" ]; then
        return 0
    fi
    local dlls="$WINE32_ROOT/usr/lib/i386-linux-gnu/wine/i386-windows"
    local wow="$WINEPREFIX/drive_c/windows/syswow64"
    mkdir -p "$wow/drivers"
    cp "$dlls"/*.sys "$wow/drivers/" || return 1
    find "$dlls" -maxdepth 1 -type f ! -name '*.sys' -exec cp {} "$wow/" \; || return 1
    cp "$WINE32_ROOT/usr/i686-w64-mingw32/lib/zlib1.dll" "$wow/" || return 1
    "$WINE32" rundll32 setupapi,InstallHinfSection Wow64Install 128 \
        'Z:\usr\share\wine\wine.inf' </dev/null >/dev/null 2>&1 || return 1
    wineserver -w
    echo "$version" >"$WINEPREFIX/.prepared32"
}
