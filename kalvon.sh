#!/usr/bin/env bash
# Kalvon set-up, build, run and test.
#   ./kalvon.sh run     install what is missing, build, start the game
#   ./kalvon.sh test    install what is missing, build, run every test
#   ./kalvon.sh editor  (after a build) start the theme editor
#   ./kalvon.sh sanitize  build with ASan, UBSan and LSan into build-sanitize/, run every test
#   ./kalvon.sh fuzz [seconds] [targets...]  run the libFuzzer targets (fuzz/run.sh)
#   ./kalvon.sh package  build the Debian package into build-package/package/
# The configurations, builds and test runs are CMake's presets (CMakePresets.json): main (run,
# editor), test and sanitize. KALVON_JOBS sets how many jobs build at once (every processor
# by default); the test command runs twice as many tests at once, since most of them wait on
# timers, sockets and child programs (CTest keeps to what each test needs: tests/CMakeLists.txt).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
jobs="${KALVON_JOBS:-$(nproc 2>/dev/null || echo 2)}"
case "$jobs" in
    '' | *[!0-9]* | 0) echo "KALVON_JOBS must be a number of jobs, not \"$jobs\"" >&2; exit 2 ;;
esac
export KALVON_JOBS="$jobs"

# timgm6mb-soundfont: the General MIDI sound font MIDI music plays with.
# unrtf: a real RTF reader the tests open the saved chat buffer with.
# clang-format: the test that keeps every source in the tree's style.
# desktop-file-utils, appstream: the install test validates the installed desktop entries and
# AppStream metadata with them; x11-utils: it reads the programs' window classes with xprop.
packages=(build-essential cmake pkg-config qt6-base-dev libsdl2-mixer-dev libzip-dev
          libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth fonts-dejavu-core
          timgm6mb-soundfont unrtf clang-format desktop-file-utils appstream x11-utils)

install_packages() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages: ${missing[*]} (run as root, or install them with apt-get)" >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# preset_build <preset> [targets...]: configures and builds with the configure and build presets
# of that name (CMake reads the presets in the source folder).
preset_build() {
    local preset="$1" targets=()
    shift
    for t in "$@"; do targets+=(--target "$t"); done
    (cd "$here" && cmake --preset "$preset" > /dev/null && cmake --build --preset "$preset" -j "$jobs" "${targets[@]}")
}

has_display() { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }

case "${1:-}" in
    run)
        install_packages
        preset_build main kalvon
        if has_display; then
            exec "$here/build/bin/kalvon"
        else
            echo "No display found: starting the game on a virtual X display (xvfb-run)."
            exec xvfb-run -a "$here/build/bin/kalvon"
        fi
        ;;
    editor)
        install_packages
        preset_build main KalvonThemeMaker
        if has_display; then exec "$here/build/bin/KalvonThemeMaker"; else exec xvfb-run -a "$here/build/bin/KalvonThemeMaker"; fi
        ;;
    test)
        install_packages
        # The presets "test": the build goes on past a failure, and the tests of what did build
        # run all the same. CTest also builds and tests the sanitized layers in build-sanitize/
        # (tests/CMakeLists.txt) beside the main tests. Each part reports, and the command fails
        # if any failed.
        cd "$here"
        cmake --preset test > /dev/null
        failed=()
        cmake --build --preset test -j "$jobs" || failed+=("the build (above)")
        ctest --preset test -j "$((jobs * 2))" || failed+=("the tests (listed above)")
        if [ ${#failed[@]} -gt 0 ]; then
            printf 'Failed: %s\n' "${failed[@]}" >&2
            exit 1
        fi
        ;;
    sanitize)
        install_packages
        preset_build sanitize
        cd "$here"
        ctest --preset sanitize -j "$jobs"
        ;;
    package)
        # dpkg-dev: dpkg-shlibdeps finds the package's dependencies from the programs.
        packages+=(dpkg-dev)
        install_packages
        # A build of its own, laid out as Debian lays out a game: the programs in /usr/games,
        # their data in /usr/share/games/kalvon (found from the programs' folder as from any
        # other beside share/). Only what the package ships is built: no tests, benchmarks, fuzz
        # targets or asset tools (CPack builds the whole build before it packs).
        build="${KALVON_PACKAGE_BUILD_DIR:-$here/build-package}"
        # Debian's compiler and linker flags with every hardening feature on, as a package built
        # by Debian's own tools gets them (fortified C library calls, stack protector, read-only
        # relocations bound at start); asked for in the source folder so that the folder names
        # in the debug information map to ".".
        buildflag() { (cd "$here" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"); }
        # Every date in the package is the last commit's (or the changelog's, outside a git
        # checkout), so two builds of one commit give the same bytes.
        if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
            SOURCE_DATE_EPOCH="$(git -C "$here" log -1 --format=%ct 2> /dev/null \
                || dpkg-parsechangelog -l "$here/dist/debian/changelog" -STimestamp)"
        fi
        export SOURCE_DATE_EPOCH
        cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVON_DEBUG_INFO=lines \
            -DKALVON_DEBIAN_LAYOUT=ON -DKALVON_BUILD_TESTS=OFF -DKALVON_BUILD_BENCH=OFF -DKALVON_BUILD_FUZZ=OFF \
            -DKALVON_BUILD_TOOLS=OFF -DCMAKE_CXX_FLAGS="$(buildflag CPPFLAGS) $(buildflag CXXFLAGS)" \
            -DCMAKE_EXE_LINKER_FLAGS="$(buildflag LDFLAGS)" > /dev/null
        cmake --build "$build" -j "$jobs"
        # CPack gives the package's own members (debian-binary, control.tar.gz, data.tar.gz) the
        # modes the umask gives their files; under 022 they are 0644, as dpkg-deb writes them,
        # whatever the builder's umask. The files inside get theirs from cmake/KalvonDebianStage.cmake.
        (cd "$build" && umask 022 && cpack -G DEB)
        ;;
    fuzz)
        shift
        exec "$here/fuzz/run.sh" "$@"
        ;;
    *)
        echo "usage: $0 run|test|editor|sanitize|fuzz|package" >&2
        exit 2
        ;;
esac
