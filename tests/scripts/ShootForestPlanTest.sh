#!/usr/bin/env bash
# scripts/shoot-forest's timed runs: the plan of key events it hands the shoot tool must put each key where the
# headless replay of the list puts it (a key step CALL after the step before, waits and holds as written, all
# stretched by SLOW), one plan a stretch between shots; and the plan player refuses a plan it cannot read
# before it sends anything.
set -u
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

mkdir -p "$work/lists"
cat > "$work/lists/walk.steps" <<'LIST'
# shoot: SLOW=2 CALL=0.05
# a comment, then a blank line

wait:1
key:x
hold:Right+z:0.5   # two keys held together
shot:first
down:Left
wait:0.25
up:Left
LIST
echo "key:Escape" > "$work/lists/quit-to-title.steps"
# A shoot tool that keeps the steps it is given; a game that is only a file to run.
printf '#!/usr/bin/env bash\nshift 2; printf "%%s\\n" "SLOW=$SLOW" "$@" > "%s/steps"\n' "$work" > "$work/shoot"
printf '#!/bin/sh\n' > "$work/game"
chmod +x "$work/shoot" "$work/game"
# Timed runs look for xdotool and python3 and would install what is missing: stand-ins keep the case from
# installing anything on a machine without them (the plans are made without either).
mkdir -p "$work/bin"
printf '#!/bin/sh\nexit 0\n' > "$work/bin/xdotool"
command -v python3 >/dev/null || printf '#!/bin/sh\necho /bin/false\n' > "$work/bin/python3"
chmod +x "$work/bin/"*
export PATH="$work/bin:$PATH"

STEPS_DIR="$work/lists" SHOOT="$work/shoot" GAME="$work/game" \
  bash "$root/scripts/shoot-forest" "$work/out" walk > "$work/log" 2>&1 || fail "shoot-forest exited $?: $(cat "$work/log")"
plans="$work/out/walk/plans"
expected_steps="SLOW=2
key:--plan $plans/0001.plan
shot:first
key:--plan $plans/0002.plan"
[ "$(cat "$work/steps" 2>/dev/null)" = "$expected_steps" ] || fail "steps: $(cat "$work/steps" 2>/dev/null)"
expected_first="2.1000 down x
2.1120 up x
2.2000 down Right
2.2000 down z
3.3000 up Right
3.3000 up z
3.3000 end"
[ "$(cat "$plans/0001.plan" 2>/dev/null)" = "$expected_first" ] || fail "first plan: $(cat "$plans/0001.plan" 2>/dev/null)"
expected_second="0.1000 down Left
0.7000 up Left
0.8000 down Escape
0.8120 up Escape
0.8120 end"
[ "$(cat "$plans/0002.plan" 2>/dev/null)" = "$expected_second" ] || fail "second plan: $(cat "$plans/0002.plan" 2>/dev/null)"

# A pace the header cannot mean stops the run before the game starts.
# So does a step the tool would not play, in a timed run (the plans are made before the game starts).
for bad in "SLOW=fast" "SLOW=0.5" "CALL=-1" "CALL=0.05"; do
  printf '# shoot: %s\nwait:1\npress:x\n' "$bad" > "$work/lists/bad.steps"
  rm -f "$work/steps"
  STEPS_DIR="$work/lists" SHOOT="$work/shoot" GAME="$work/game" bash "$root/scripts/shoot-forest" "$work/out" bad \
    > "$work/log" 2>&1
  status=$?
  [ $status -eq 2 ] && [ ! -e "$work/steps" ] || fail "a header \"$bad\" gave $status: $(cat "$work/log")"
done

# A bad line, an unknown event: refused with the line named, before a display is looked for.
if [ ! -e "$work/bin/python3" ]; then
  for bad in "soon down x" "1.0 press x" "1.0 down"; do
    echo "$bad" > "$work/bad.plan"
    if out=$(env -u DISPLAY python3 "$root/scripts/timed-keys/play-plan" "$work/bad.plan" 0 2>&1); then
      fail "play-plan took \"$bad\""
    elif ! grep -q "bad.plan:1" <<<"$out"; then
      fail "play-plan did not name the line of \"$bad\": $out"
    fi
  done
else
  echo "no python3 here: the plan player's refusals are not checked"
fi
[ $failed -eq 0 ] && echo "passed"
exit $failed
