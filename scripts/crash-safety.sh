#!/usr/bin/env bash
# Kills the game with kill -9 at random moments while it writes, and checks the store after
# every kill. Three kinds of kill, taken in turn:
#
#   saves     the DevSaveLoop scene saves the profile every frame: the database passes its
#             integrity check, the profile parses with every member, nothing was set aside as
#             damaged, and the play count and rubies never go back.
#   run-ends  the DevRunEndLoop scene starts and ends runs every frame through the game's own
#             writes (a game over, a suspension, a run given up for a new one; each row with a
#             long log, so kills land inside the history write): besides the checks above, the
#             rubies are the sum of the ended rows', each mode's best stage and score are the
#             best of its rows, every run but the one in progress has its row, a suspended run
#             has none yet, the retry key names the last lost row only until the next run, and
#             the compendium holds every ended row's deck.
#   replay    a replay with --data-dir pointed at a folder with a profile (playing the
#             DevRunEndLoop scene, so it writes all the time): that folder's store never
#             changes, and the next plain start there clears what the killed replays left.
#
#   scripts/crash-safety.sh ITERATIONS [PROGRAM]
#
# PROGRAM defaults to $VELMORA_BINARY, then the first build/*/velmora. KILL_POINTS (default
# "saves run-ends replay") picks the kinds. The first iteration of each kind starts from an
# empty folder, so first starts are killed too; a folder whose play count nears its cap or
# whose history grows long starts over, so the checks never meet a saturated number. Exits 1
# on the first lost or damaged profile.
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
read -r -a points <<<"${KILL_POINTS:-saves run-ends replay}"

work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-crash-XXXXXX")
trap 'rm -rf "$work"' EXIT
for point in "${points[@]}"; do
  case "$point" in
    saves | run-ends | replay) mkdir -p "$work/$point" ;;
    *) echo "crash-safety: no kill point \"$point\" (saves, run-ends, replay)" >&2; exit 2 ;;
  esac
  echo "fresh" >"$work/$point.state"  # what the last check saw
done

# Checks the folder of kill point $1; prints "OK <state>" or "FAIL <reason>" or "RESET <why>".
check_store() {
  python3 - "$1" "$work/$1" "$work/$1.state" <<'EOF'
import json, os, sqlite3, sys

point, folder, state_file = sys.argv[1], sys.argv[2], sys.argv[3]
last = open(state_file).read().split()
path = os.path.join(folder, "velmora.sqlite3")

def fail(why):
    print("FAIL " + why)
    sys.exit(0)

aside = [n for n in os.listdir(folder) if ".damaged-" in n]
if aside:
    fail("the store was set aside as damaged: " + ", ".join(aside))

def history(db, columns):
    # A first start killed before it made the table has no rows yet.
    if not db.execute("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'history'").fetchone():
        return []
    return db.execute("SELECT %s FROM history ORDER BY id" % columns).fetchall()

def dump(db):
    keys = db.execute("SELECT key, text, integer FROM kv ORDER BY key").fetchall()
    return repr((keys, history(db, "*")))

if not os.path.exists(path):
    if last[0] != "fresh":
        fail("the store is gone")
    print("OK fresh")
    sys.exit(0)
db = sqlite3.connect(path)
integrity = db.execute("PRAGMA integrity_check").fetchone()[0]
if integrity != "ok":
    fail("integrity_check: " + integrity)
texts = dict(db.execute("SELECT key, text FROM kv WHERE text IS NOT NULL"))
if "KEY_SAVE_DATA_DAMAGED" in texts:
    fail("the game found an unreadable profile")

if point == "replay":
    # The folder was made before the first kill; the replays may read it, never write it.
    fingerprint = os.path.join(folder, "..", "replay.fingerprint")
    if dump(db) != open(fingerprint).read():
        fail("a replay changed the store of the folder it was pointed at")
    print("OK kept")
    sys.exit(0)

text = texts.get("KEY_SAVE_DATA")
if not text:
    if last[0] != "fresh":
        fail("the profile is gone")
    print("OK fresh")  # killed before the first start committed: nothing to lose yet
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
rows = history(db, "id, result, mode, stage, score, rubies, deck")
last_plays, last_rubies, last_rows = (int(v) for v in last) if last[0] != "fresh" else (-1, -1, -1)
if plays < last_plays or rubies < last_rubies or len(rows) < last_rows:
    fail("progress went back: play count %d -> %d, rubies %d -> %d, rows %d -> %d"
         % (last_plays, plays, last_rubies, rubies, last_rows, len(rows)))

if point == "run-ends":
    ended = [r for r in rows if r[1] in (0, 1)]  # cleared or lost; 2 is given up
    suspended = profile["suspensionData"]["haveSuspension"]
    if len(rows) not in (plays, plays - 1) and plays > 0:
        fail("%d plays but %d rows: a run's start and its row went apart" % (plays, len(rows)))
    if suspended and len(rows) != plays - 1:
        fail("a suspension that can still be resumed beside its run's row")
    if rubies != sum(r[5] for r in ended):
        fail("rubies %d but the ended rows credit %d" % (rubies, sum(r[5] for r in ended)))
    for mode, name in enumerate(["normal", "hard", "normalNoPower", "hardNoPower"]):
        mine = [r for r in ended if r[2] == mode]
        best = (max([min(r[3], 34) for r in mine], default=0), max([r[4] for r in mine], default=0))
        if (profile[name + "Stage"], profile[name + "Score"]) != best:
            fail("the %s best result %s is not its rows' best %s"
                 % (name, (profile[name + "Stage"], profile[name + "Score"]), best))
    retry = texts.get("HISTORY_CONTINUED_ROW", "")
    expected = str(rows[-1][0]) if rows and len(rows) == plays and rows[-1][1] == 1 else ""
    if retry != expected:
        fail("the retry key is \"%s\", not \"%s\"" % (retry, expected))
    seen = set(texts.get("COMPENDIUM_SEEN", "").split("\n")[0].split())
    unseen = {c for r in ended for c in r[6].split()} - seen
    if unseen:
        fail("the compendium lacks " + ", ".join(sorted(unseen)))
    if len(rows) > 3000:
        print("RESET the history is long")
        sys.exit(0)
if plays > 900000:
    print("RESET the play count nears its cap")
    sys.exit(0)
print("OK %d %d %d" % (plays, rubies, len(rows)))
EOF
}

# The replay's folder: a profile made by the game (runs ended and suspended), and a log that
# plays the run-end loop in the replay's own copy.
if [[ -d "$work/replay" ]]; then
  "$program" --headless --frames 120 --scene DevRunEndLoop --data-dir "$work/replay" \
    >"$work/last.log" 2>&1 || { cat "$work/last.log" >&2; exit 1; }
  mkdir -p "$work/recorder"
  "$program" --headless --frames 1 --scene DevRunEndLoop --data-dir "$work/recorder" \
    --record "$work/replay.log" >"$work/last.log" 2>&1 || { cat "$work/last.log" >&2; exit 1; }
  python3 - "$work/replay/velmora.sqlite3" >"$work/replay.fingerprint" <<'EOF'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
sys.stdout.write(repr((db.execute("SELECT key, text, integer FROM kv ORDER BY key").fetchall(),
                       db.execute("SELECT * FROM history ORDER BY id").fetchall())))
EOF
  echo "kept" >"$work/replay.state"
fi

declare -A kills=()
for ((i = 1; i <= iterations; ++i)); do
  point=${points[$(((i - 1) % ${#points[@]}))]}
  folder="$work/$point"
  case "$point" in
    saves) args=(--scene DevSaveLoop) ;;
    run-ends) args=(--scene DevRunEndLoop) ;;
    replay) args=(--replay "$work/replay.log") ;;
  esac
  "$program" --headless --frames 1000000 "${args[@]}" --data-dir "$folder" >"$work/last.log" 2>&1 &
  pid=$!
  # Warm starts take about a tenth of a second, so this lands in start-up about a fifth of
  # the time and inside a write otherwise.
  sleep "$(printf '0.%03d' $((RANDOM % 900)))"
  kill -9 "$pid" 2>/dev/null || true
  status=0
  wait "$pid" 2>/dev/null || status=$?
  if ((status != 137)); then
    echo "crash-safety: iteration $i ($point): the game ended by itself (status $status)" \
      "before the kill:" >&2
    cat "$work/last.log" >&2
    exit 1
  fi
  result=$(check_store "$point")
  case "$result" in
    OK*) echo "${result#OK }" >"$work/$point.state" ;;
    RESET*)
      # Starts over in an empty folder (the cache stays: it is only pictures).
      rm -f "$folder"/velmora.sqlite3*
      echo "fresh" >"$work/$point.state"
      ;;
    *)
      echo "crash-safety: iteration $i ($point): ${result#FAIL }" >&2
      exit 1
      ;;
  esac
  kills[$point]=$((${kills[$point]:-0} + 1))
done

if [[ -d "$work/replay" ]]; then
  # What the killed replays left in the folder's cache goes with its next plain start.
  "$program" --headless --frames 1 --data-dir "$work/replay" >"$work/last.log" 2>&1 ||
    { cat "$work/last.log" >&2; exit 1; }
  left=$(find "$work/replay/cache/watch" -mindepth 1 -maxdepth 1 2>/dev/null | wc -l)
  if ((left != 0)); then
    echo "crash-safety: $left folders of killed replays were not cleared" >&2
    exit 1
  fi
fi

summary=""
for point in "${points[@]}"; do summary+=", $point ${kills[$point]:-0}"; done
echo "crash-safety: $iterations kills (${summary#, }), nothing lost or damaged"
