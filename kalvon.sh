#!/usr/bin/env bash
# Kalvon set-up, build, run and test.
#   ./kalvon.sh run     install what is missing, build, start the game
#   ./kalvon.sh test    install what is missing, build, run every test
#   ./kalvon.sh editor  (after a build) start the theme editor
#   ./kalvon.sh sanitize  build with ASan, UBSan and LSan into build-sanitize/, run every test
#   ./kalvon.sh fuzz [seconds] [targets...]  run the libFuzzer targets (fuzz/run.sh)
#   ./kalvon.sh package  build the Debian package into build-package/package/
# KALVON_JOBS sets how many jobs build at once (every processor by default); the test command
# runs twice as many tests at once, since most of them wait on timers, sockets and child programs.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${KALVON_BUILD_DIR:-$here/build}"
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

# configure_and_build [cmake options...] -- [targets...]
configure_and_build() {
    local options=() targets=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do options+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    for t in "$@"; do targets+=(--target "$t"); done
    cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
    cmake --build "$build" -j "$jobs" "${targets[@]}"
}

# The sanitizer build: AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer, warnings
# as errors, in its own folder. sanitize_build [targets...] builds those targets (everything when
# none is named); sanitize_ctest [ctest options...] runs tests there with the sanitizers' options
# and the suppressions of third-party libraries.
sanitize_folder="${KALVON_SANITIZE_BUILD_DIR:-$here/build-sanitize}"
sanitize_build() {
    build="$sanitize_folder" configure_and_build -DKALVON_WERROR=ON -DCMAKE_BUILD_TYPE=Sanitize \
        -DKALVON_BUILD_BENCH=OFF -- "$@"
}
sanitize_ctest() {
    local supp="$here/cmake/sanitizers"
    (cd "$sanitize_folder" &&
        ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:suppressions=$supp/asan.supp" \
        LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0" \
        UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$supp/ubsan.supp" \
        QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
            ctest --output-on-failure -j "$jobs" "$@")
}

has_display() { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }

case "${1:-}" in
    run)
        install_packages
        configure_and_build -DKALVON_DEBUG_INFO=full -- kalvon
        if has_display; then
            exec "$build/bin/kalvon"
        else
            echo "No display found: starting the game on a virtual X display (xvfb-run)."
            exec xvfb-run -a "$build/bin/kalvon"
        fi
        ;;
    editor)
        install_packages
        configure_and_build -DKALVON_DEBUG_INFO=full -- KalvonThemeMaker
        if has_display; then exec "$build/bin/KalvonThemeMaker"; else exec xvfb-run -a "$build/bin/KalvonThemeMaker"; fi
        ;;
    test)
        install_packages
        # The wire and audio layers once more with the sanitizers (tests/CMakeLists.txt,
        # sanitized_layers): a change that breaks the sanitizer build, or in which they find a
        # fault, fails here too. The whole tree is ./kalvon.sh sanitize's. That build runs beside
        # the main build and tests at the lowest priority: it takes the processor time they leave
        # (most tests wait on timers and child programs) and yields it whenever they want it. It
        # has its own process group, so that an early end of this command ends it too.
        mkdir -p "$sanitize_folder"
        sanitize_log="$sanitize_folder/sanitized_layers.log"
        set -m
        (renice -n 19 -p "$BASHPID" > /dev/null; sanitize_build sanitized_layers) < /dev/null > "$sanitize_log" 2>&1 &
        sanitize_pid=$!
        set +m
        trap 'kill -TERM -- "-$sanitize_pid" 2> /dev/null || true' EXIT
        # Warnings are errors here, as in CI. Debug information is line tables only: backtraces
        # keep function names, files and lines, and the build of every program and test takes
        # far less time.
        configure_and_build -DKALVON_WERROR=ON -DKALVON_DEBUG_INFO=lines
        (cd "$build" && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
            ctest --output-on-failure -j "$((jobs * 2))" --timeout 300)
        # What is left of that build runs at normal priority: on a machine busy with other work the
        # lowest priority gets next to no processor time. Ended, make removes any file it was
        # writing, and the build here goes on from the rest (or only checks that all is built).
        kill -TERM -- "-$sanitize_pid" 2> /dev/null || true
        wait "$sanitize_pid" 2> /dev/null || true
        trap - EXIT
        echo "The wire and audio layers with the sanitizers (build-sanitize/), built beside the above:"
        cat "$sanitize_log"
        sanitize_build sanitized_layers
        sanitize_ctest --timeout 300 -L sanitized
        ;;
    sanitize)
        install_packages
        sanitize_build
        sanitize_ctest --timeout 900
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
        configure_and_build -DKALVON_DEBUG_INFO=lines -DKALVON_DEBIAN_LAYOUT=ON -DKALVON_BUILD_TESTS=OFF \
            -DKALVON_BUILD_BENCH=OFF -DKALVON_BUILD_FUZZ=OFF -DKALVON_BUILD_TOOLS=OFF \
            -DCMAKE_CXX_FLAGS="$(buildflag CPPFLAGS) $(buildflag CXXFLAGS)" \
            -DCMAKE_EXE_LINKER_FLAGS="$(buildflag LDFLAGS)"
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
