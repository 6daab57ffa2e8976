#!/bin/sh
# Compiler launcher of the include check (KALVON_CHECK_INCLUDES): runs the compile command for
# errors only (-fsyntax-only: parsed and checked, no code made) and leaves an empty file where
# the command would have written its object file, so that the build takes the file as done.
output=
previous=
for argument in "$@"; do
    [ "$previous" = "-o" ] && output=$argument
    previous=$argument
done
"$@" -fsyntax-only && : > "$output"
