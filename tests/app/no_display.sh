#!/bin/sh
# The program on a machine with no display: it says so and stops within seconds
# instead of running unseen; a mistyped tool or option is refused with the list.
# Usage: no_display.sh PATH/TO/kestrom
set -u
exe=$1
failed=0

# Runs the program with no display variable; sets $out and $rc.
run() {
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
        timeout 5 "$exe" "$@" 2>&1)
  rc=$?
}

# expect WHAT RC TEXT: the last run ended with RC (any non-zero for "fail") and printed TEXT.
expect() {
  what=$1 want=$2 text=$3
  if [ "$rc" -eq 124 ]; then
    echo "FAIL $what: still running after 5 s"; failed=1; return
  fi
  if { [ "$want" = fail ] && [ "$rc" -eq 0 ]; } || { [ "$want" != fail ] && [ "$rc" -ne "$want" ]; }; then
    echo "FAIL $what: exit status $rc"; failed=1
  fi
  if ! printf '%s\n' "$out" | grep -qF -- "$text"; then
    echo "FAIL $what: no \"$text\" in:"; printf '%s\n' "$out"; failed=1
  fi
}

run fight=0 watch
expect "a fight" 1 "No display found: Kestrom needs a window to play."
expect "a fight" 1 "headless fight=0 h1=0 h2=11 watch"
run
expect "the game" 1 "No display found: Kestrom needs a window to play."
# A driver that draws nowhere, asked for by name, is no display either.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 5 "$exe" fight=0 2>&1)
rc=$?
expect "the dummy video driver" 1 "No display found"
run inspct x
expect "a mistyped tool" 2 'kestrom: unknown tool "inspct"'
expect "a mistyped tool" 2 "  inspect     FILE"
run --bogus
expect "an unknown option" 2 'kestrom: unknown option "--bogus"'
expect "an unknown option" 2 "usage: kestrom"
run headless fight=0 sede=3
expect "an unknown headless key" 2 'headless: unknown parameter "sede=3" (known: fight,'

[ $failed = 0 ] && echo "no-display checks passed"
exit $failed
