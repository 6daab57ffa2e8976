#!/usr/bin/env bash
# Installs the build into a scratch prefix and starts both installed programs from there, each
# through its desktop entry's Exec line, offscreen with a scratch home (XDG_CONFIG_HOME,
# XDG_DATA_HOME): each must load its data and theme (the scripted keyboard reaches its main
# window, which a load message would hold up), end cleanly on SIGTERM with its settings written
# into the config folder (scores.ini not: only a new high score writes it), and leave the prefix
# as installed. The editor's Save As must start in the user's themes folder, and a theme saved
# there with the dialog's defaults must be listed by the game's Theme page and load from it. Both
# must start the installed audio program. On a virtual X display, each program's window class
# must be its desktop entry's StartupWMClass. The licence, the installed desktop entries (which
# announce the start), AppStream files, theme file type and changelog (its top entry the
# version with a Debian revision) must be in place and validate.
#   check_install.sh <cmake> <build dir> <scripted keyboard plug-in dir>
set -euo pipefail
cmake="$1" build="$2" plugins="$3"
scratch="$(mktemp -d)"
running= xserver=
cleanup() {
    # A failed check leaves no program behind, nor the display it runs on.
    [ -z "$running" ] || pkill -KILL -P "$running" || true
    [ -z "$xserver" ] || kill "$xserver" 2> /dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
prefix="$scratch/prefix"
fail() { echo "FAIL: $*" >&2; exit 1; }
game=io.github.kalvon.Kalvon
editor=io.github.kalvon.KalvonThemeMaker

"$cmake" --install "$build" --prefix "$prefix" > /dev/null
snapshot() { (cd "$prefix" && find . -printf '%p %s %T@\n' | sort); }
before="$(snapshot)"
mkdir -p "$scratch/config" "$scratch/data" "$scratch/home" "$scratch/run" "$scratch/cwd"
chmod 700 "$scratch/run"
own="$scratch/data/kalvon/themes"

# desktop_key <desktop id> <key>: the key's value in the installed entry.
desktop_key() { sed -n "s/^$2=//p" "$prefix/share/applications/$1.desktop" | head -n 1; }

# run_installed <desktop id> <script> [VAR=value...]: starts the Exec line's program (its field
# codes dropped, as a launcher does when it is given no file) and quits it when the script says
# "ready". The assignments override the offscreen platform and the rest.
run_installed() {
    local id="$1" script="$2" out="$scratch/$1.out"
    shift 2
    local exec; exec="$(desktop_key "$id" Exec | sed 's/ *%[fFuU]//g')"
    [ -n "$exec" ] || fail "$id.desktop has no Exec line"
    : > "$out" # made empty here, so an earlier run's "ready" is not taken for this one's
    (cd "$scratch/cwd" && env PATH="$prefix/bin:$PATH" HOME="$scratch/home" \
        XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/run" \
        QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy QT_PLUGIN_PATH="$plugins" \
        QT_QPA_GENERIC_PLUGINS="kalvonscriptedinput:$script|say ready" "$@" $exec > "$out" 2>&1) &
    local pid=$! waited=0
    running=$pid
    until grep -qx ready "$out"; do
        kill -0 "$pid" 2> /dev/null || { cat "$out"; fail "$exec ended before its window was ready"; }
        # Far above a start on a loaded machine: only a held-up start reaches it.
        [ $waited -lt 1200 ] || { kill "$pid"; cat "$out"; fail "$exec never reached its window"; }
        sleep 0.1; waited=$((waited + 1))
    done
    [ -z "${on_ready:-}" ] || "$on_ready"
    pkill -TERM -P "$pid" || true
    wait "$pid" || { cat "$out"; fail "$exec did not end cleanly on SIGTERM"; }
    running=
}

# keys <text>: script steps that type the text key by key.
keys() {
    local steps="" i
    for ((i = 0; i < ${#1}; i++)); do steps+="key ${1:i:1}|"; done
    printf '%s' "${steps%|}"
}

run_installed $game "focus picField(1)"
run_installed $editor "shown kalvon::editor::SplashWindow|key Space|shown kalvon::editor::EditorWindow"

# Both started their audio program from where the install put it.
[ -x "$prefix/libexec/kalvon/kalvon-audio" ] || fail "no audio program in libexec/kalvon"
for id in $game $editor; do
    ! grep -q "audio program" "$scratch/$id.out" || { cat "$scratch/$id.out"; fail "$id did not run its audio program"; }
done

for file in kalvon.ini banlist.txt kvm.ini; do
    [ -f "$scratch/config/kalvon/$file" ] || fail "$file was not written into XDG_CONFIG_HOME/kalvon"
done
# Only a new high score writes scores.ini.
[ ! -e "$scratch/config/kalvon/scores.ini" ] || fail "scores.ini was written by a start and an exit"
[ ! -e "$own" ] || fail "the user's themes folder was made before anything needed it"

# A new theme saved through Save As (Ctrl+S of a theme without a file) with only a name typed:
# the dialog starts in the user's themes folder. It takes the installed theme's name.
run_installed $editor "shown kalvon::editor::SplashWindow|key Space|shown kalvon::editor::EditorWindow|\
click txtThemeName|focus txtThemeName|key Ctrl+S|shown QFileDialog|focus fileNameEdit|$(keys default.kvx)|key Return"
head -c 19 "$own/default.kvx" 2> /dev/null | grep -qx "//Kalvon Theme File" \
    || fail "Save As did not start in the user's themes folder $own"

# The Theme page lists the installed default.kvx first, then the user's: the next entry is the
# user's, and Use This Theme keeps its path as the theme in use.
run_installed $game "focus picField(1)|click ThemeButton|click cboThemes|key Down|click cmdUseTheme"
theme="$(tr -d '\r' < "$scratch/config/kalvon/kalvon.ini" | sed -n 's/^theme=//p')"
[ "$theme" = "$own/default.kvx" ] || fail "the Theme page did not list the user's theme after the installed one: $theme"

[ "$(snapshot)" = "$before" ] || { diff <(echo "$before") <(snapshot) || true; fail "the prefix changed"; }
[ -z "$(ls -A "$scratch/cwd")" ] || fail "files were written into the working folder"

# The window class the program sets on X is its entry's StartupWMClass, read from the window as
# a shell reads it.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$scratch/display" 2> "$scratch/xvfb.out" &
xserver=$!
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || { cat "$scratch/xvfb.out"; fail "no virtual X display"; }
display=":$(head -n 1 "$scratch/display")"
check_window_class() {
    local window class wanted
    wanted="$(desktop_key "$checked" StartupWMClass)"
    window="$(DISPLAY=$display xwininfo -root -children | grep -F " \"$title" | awk '{ print $1 }' | head -n 1)"
    [ -n "$window" ] || fail "no window \"$title\" on the X display"
    class="$(DISPLAY=$display xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\(.*\)"$/\1/p')"
    [ -n "$wanted" ] && [ "$class" = "$wanted" ] \
        || fail "$checked.desktop has StartupWMClass=$wanted but its window's class is \"$class\""
}
on_ready=check_window_class
title="Kalvon v" # the game's caption with its version once it has loaded
checked=$game run_installed $game "title $title" QT_QPA_PLATFORM=xcb DISPLAY="$display"
title="Kalvon Theme Maker"
checked=$editor run_installed $editor "shown kalvon::editor::SplashWindow|key Space|title $title" \
    QT_QPA_PLATFORM=xcb DISPLAY="$display"
on_ready=

for id in $game $editor; do
    desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "$id.desktop"
    appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" > "$scratch/as.out" \
        || { cat "$scratch/as.out"; fail "$id.metainfo.xml"; }
    grep -q "<project_license>GPL-3.0-or-later</project_license>" "$prefix/share/metainfo/$id.metainfo.xml" \
        && grep -q "<metadata_license>" "$prefix/share/metainfo/$id.metainfo.xml" \
        || fail "$id.metainfo.xml does not name the licences"
    [ "$(desktop_key $id Icon)" = "$id" ] || fail "$id.desktop names another icon"
    [ "$(desktop_key $id StartupNotify)" = true ] || fail "$id.desktop does not announce the program's start"
    for size in 16 22 24 32 48 64 128 256; do
        [ -f "$prefix/share/icons/hicolor/${size}x$size/apps/$id.png" ] || fail "no $size px icon for $id"
    done
    grep -q "<svg" "$prefix/share/icons/hicolor/scalable/apps/$id.svg" 2> /dev/null || fail "no scalable icon for $id"
done
for program in kalvon KalvonThemeMaker; do
    [ -f "$prefix/share/man/man6/$program.6.gz" ] || fail "no manual page for $program"
done

# The licence: the GPL's text, and a machine-readable copyright naming it for every file.
doc="$prefix/share/doc/kalvon"
grep -q "GNU GENERAL PUBLIC LICENSE" "$doc/COPYING" && grep -q "Version 3, 29 June 2007" "$doc/COPYING" \
    || fail "no GPL-3 text in $doc/COPYING"
# The changelog's top entry is the package's version: the programs' and a Debian revision.
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
gzip -dc "$doc/changelog.gz" | head -n 1 | grep -q "^kalvon ($version-[0-9][0-9]*) " \
    || fail "the changelog's top entry is not version $version with a Debian revision"
grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "$doc/copyright" \
    && sed -n '/^Files: \*$/,/^$/p' "$doc/copyright" | grep -qx "License: GPL-3+" \
    || fail "$doc/copyright does not name the GPL-3+ for every file"

# The theme files' type: the editor's entry opens it, and *.kvx files are of it.
mime="$(desktop_key $editor MimeType)"
[ "$mime" = "application/x-kalvon-theme;" ] || fail "$editor.desktop opens \"$mime\""
mkdir -p "$scratch/mime/packages"
cp "$prefix/share/mime/packages/kalvon.xml" "$scratch/mime/packages/"
XDG_DATA_DIRS="$scratch" update-mime-database "$scratch/mime" 2> "$scratch/mime.out" && [ ! -s "$scratch/mime.out" ] \
    || { cat "$scratch/mime.out"; fail "kalvon.xml is no valid shared-mime-info file"; }
grep -qx "50:application/x-kalvon-theme:\*.kvx" "$scratch/mime/globs2" || fail "*.kvx is not a Kalvon theme"
echo "installed programs ran from $prefix and validated"
