#!/usr/bin/env bash
# Kills the game with kill -9 at random moments while it saves, and checks the store after
# every kill: the database passes its integrity check, the profile text parses with every
# member, nothing was set aside as damaged, and progress (play count, rubies) never goes back.
#
#   scripts/crash-safety.sh ITERATIONS [PROGRAM]
#
# PROGRAM defaults to $VELMORA_BINARY, then the first build/*/velmora. The game runs headless in
# its DevSaveLoop scene, which saves the profile every frame; the first iteration starts from an
# empty folder, so first starts are killed too. Exits 1 on the first lost or damaged profile.
set -euo pipefail

iterations=${1:?usage: crash-safety.sh ITERATIONS [PROGRAM]}
program=${2:-${VELMORA_BINARY:-}}
if [[ -z "$program" ]]; then
  root=$(cd "$(dirname "$0")/.." && pwd)
  for candidate in "$root"/build/*/velmora; do
    [[ -x "$candidate" ]] && program=$candidate && break
  done
fi
[[ -n "$program" && -x "$program" ]] || { echo "crash-safety: no velmora program found" >&2; exit 2; }

data=$(mktemp -d "${TMPDIR:-/tmp}/velmora-crash-XXXXXX")
trap 'rm -rf "$data"' EXIT
state="$data/progress"  # the last play count and rubies seen, "-1 -1" before the first profile
echo "-1 -1" >"$state"

# Checks the store; prints the new progress or the reason it failed.
check_store() {
  python3 - "$data" "$state" <<'EOF'
import json, os, sqlite3, sys

folder, state = sys.argv[1], sys.argv[2]
last_plays, last_rubies = (int(v) for v in open(state).read().split())
path = os.path.join(folder, "velmora.sqlite3")

def fail(why):
    print("FAIL " + why)
    sys.exit(0)

aside = [n for n in os.listdir(folder) if ".damaged-" in n]
if aside:
    fail("the store was set aside as damaged: " + ", ".join(aside))
if not os.path.exists(path):
    if last_plays >= 0:
        fail("the store is gone")
    print("OK -1 -1")
    sys.exit(0)
db = sqlite3.connect(path)
integrity = db.execute("PRAGMA integrity_check").fetchone()[0]
if integrity != "ok":
    fail("integrity_check: " + integrity)
rows = dict(db.execute("SELECT key, text FROM kv WHERE text IS NOT NULL"))
if "KEY_SAVE_DATA_DAMAGED" in rows:
    fail("the game found an unreadable profile")
text = rows.get("KEY_SAVE_DATA")
if not text:
    if last_plays >= 0:
        fail("the profile is gone")
    print("OK -1 -1")  # killed before the first start committed: nothing to lose yet
    sys.exit(0)
profile = json.loads(text)
members = ["releasedList", "lifeUpList", "powerUpList", "goldUpList", "ruby", "playCount",
           "shopCount", "tipCount", "doneSheepBattle", "doneOriginBattle", "normalStage",
           "hardStage", "normalNoPowerStage", "hardNoPowerStage", "normalScore", "hardScore",
           "normalNoPowerScore", "hardNoPowerScore", "soundMute", "beforeOpenDate",
           "suspensionData"]
suspension = ["haveSuspension", "stage", "hpMax", "hp", "gold", "buyLifeCount",
              "buyUpgradeCount", "buyDeleteCount", "shopNotAppear", "noDamageZako",
              "noDamageBoss", "addPower", "playMode", "isNoRuby", "decklist",
              "playerTreasureList"]
missing = [m for m in members if m not in profile]
missing += ["suspensionData." + m for m in suspension if m not in profile.get("suspensionData", {})]
if missing:
    fail("profile lacks " + ", ".join(missing))
plays, rubies = profile["playCount"], profile["ruby"]
if plays < last_plays or rubies < last_rubies:
    fail("progress went back: play count %d -> %d, rubies %d -> %d"
         % (last_plays, plays, last_rubies, rubies))
print("OK %d %d" % (plays, rubies))
EOF
}

for ((i = 1; i <= iterations; ++i)); do
  "$program" --headless --frames 1000000 --scene DevSaveLoop --data-dir "$data" \
    >"$data/last.log" 2>&1 &
  pid=$!
  # Warm starts take about a tenth of a second, so this lands in start-up about a fifth of
  # the time and inside a save otherwise.
  sleep "$(printf '0.%03d' $((RANDOM % 900)))"
  kill -9 "$pid" 2>/dev/null || true
  status=0
  wait "$pid" 2>/dev/null || status=$?
  if ((status != 137)); then
    echo "crash-safety: iteration $i: the game ended by itself (status $status) before the kill:" >&2
    cat "$data/last.log" >&2
    exit 1
  fi
  result=$(check_store)
  if [[ "$result" != OK* ]]; then
    echo "crash-safety: iteration $i: ${result#FAIL }" >&2
    exit 1
  fi
  echo "${result#OK }" >"$state"
done

read -r plays rubies <"$state"
echo "crash-safety: $iterations kills, 0 lost or damaged profiles (play count $plays, rubies $rubies)"
