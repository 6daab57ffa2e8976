#!/usr/bin/env bash
# Installs the build into a scratch prefix and starts both installed programs from there, each
# through its desktop entry's Exec line, offscreen with a scratch XDG_CONFIG_HOME: each must load
# its data and theme (the scripted keyboard reaches its main window, which a load message would
# hold up), end cleanly on SIGTERM with its settings written into the config folder (scores.ini
# not: only a new high score writes it), and leave the prefix as installed. The installed desktop entries and AppStream files must validate.
#   check_install.sh <cmake> <build dir> <scripted keyboard plug-in dir>
set -euo pipefail
cmake="$1" build="$2" plugins="$3"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" > /dev/null
snapshot() { (cd "$prefix" && find . -printf '%p %s %T@\n' | sort); }
before="$(snapshot)"
mkdir -p "$scratch/config" "$scratch/home" "$scratch/run" "$scratch/cwd"
chmod 700 "$scratch/run"

# run_installed <desktop id> <script>: starts the Exec line's program and quits it when ready.
run_installed() {
    local desktop="$prefix/share/applications/$1.desktop" out="$scratch/$1.out"
    local exec; exec="$(sed -n 's/^Exec=//p' "$desktop" | head -n 1)"
    [ -n "$exec" ] || fail "$desktop has no Exec line"
    (cd "$scratch/cwd" && env PATH="$prefix/bin:$PATH" HOME="$scratch/home" \
        XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/run" \
        QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy QT_PLUGIN_PATH="$plugins" \
        QT_QPA_GENERIC_PLUGINS="kalvonscriptedinput:$2|say ready" $exec > "$out" 2>&1) &
    local pid=$! waited=0
    until grep -qx ready "$out"; do
        kill -0 "$pid" 2> /dev/null || { cat "$out"; fail "$exec ended before its window was ready"; }
        # Far above a start on a loaded machine: only a held-up start reaches it.
        [ $waited -lt 1200 ] || { kill "$pid"; cat "$out"; fail "$exec never reached its window"; }
        sleep 0.1; waited=$((waited + 1))
    done
    pkill -TERM -P "$pid" || true
    wait "$pid" || { cat "$out"; fail "$exec did not end cleanly on SIGTERM"; }
}

run_installed io.github.kalvon.Kalvon "focus picField(1)"
run_installed io.github.kalvon.KalvonThemeMaker \
    "shown kalvon::editor::SplashWindow|key Space|shown kalvon::editor::EditorWindow"

for file in kalvon.ini banlist.txt kvm.ini; do
    [ -f "$scratch/config/kalvon/$file" ] || fail "$file was not written into XDG_CONFIG_HOME/kalvon"
done
# Only a new high score writes scores.ini.
[ ! -e "$scratch/config/kalvon/scores.ini" ] || fail "scores.ini was written by a start and an exit"
[ "$(snapshot)" = "$before" ] || { diff <(echo "$before") <(snapshot) || true; fail "the prefix changed"; }
[ -z "$(ls -A "$scratch/cwd")" ] || fail "files were written into the working folder"

for id in io.github.kalvon.Kalvon io.github.kalvon.KalvonThemeMaker; do
    desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "$id.desktop"
    appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" > "$scratch/as.out" \
        || { cat "$scratch/as.out"; fail "$id.metainfo.xml"; }
    grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "$id.desktop names another icon"
    for size in 16 22 24 32 48 64 128 256; do
        [ -f "$prefix/share/icons/hicolor/${size}x$size/apps/$id.png" ] || fail "no $size px icon for $id"
    done
done
for program in kalvon KalvonThemeMaker; do
    [ -f "$prefix/share/man/man6/$program.6.gz" ] || fail "no manual page for $program"
done
echo "installed programs ran from $prefix and validated"
