#!/usr/bin/env python3
"""Runs scripts/check-names.py on two small checkouts of its own: one holding each kind of name
it must refuse beside the names it must let through, one clean."""
import os, shutil, subprocess, sys, tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'check-names.py')

BAD = r'''
#include "core/card_list.h"
#define VELMORA_LIMIT 3
enum class UIID { HP = 0, Deck };
constexpr int SERVER_PORT = 80;
int getHP();
struct Panel { engine::ObjectRef textObj; std::vector<int> unitList_; };
void buyProc();
'''
GOOD = r'''
// getHP, textObj and "UIID" in a comment are prose, not names.
const char* kKey = "releasedList";  // a stored key keeps its spelling
const char* kText = "maxHP";
int readAll() { return SDL_GetError() ? EXPECT_EQ(a, b) : O_CREAT; }
b2AABB box;
void f(b2Body* body) { body->GetFixtureList(); world.QueryAABB(box); }
bool notAFreshStart, kWindowXKey, ABoard;
enum class Kind { Hp, Deck };
TEST(HistoryTest, OwnedTreasuresOpenInAListThatPausesTheBattle) {}
int x = 0xFFAA + 1'000;
'''


def checkout(files):
    root = tempfile.mkdtemp(prefix='check-names-')
    for path, text in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        open(os.path.join(root, path), 'w').write(text)
    subprocess.run(['git', 'init', '-q', root], check=True)
    subprocess.run(['git', '-C', root, 'add', '.'], check=True)
    return root


def run(root):
    done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
    return done.returncode, {line.split(': ')[1] for line in done.stdout.splitlines()
                             if line.count(': ') >= 2}


failures, roots = [], []
roots.append(checkout({'src/a/bad.h': BAD, 'tests/a/good.cpp': GOOD}))
code, found = run(roots[-1])
expected = {'UIID', 'HP', 'SERVER_PORT', 'getHP', 'textObj', 'unitList_', 'buyProc'}
if code != 1:
    failures.append(f'exit {code} on bad names, expected 1')
if found != expected:
    failures.append(f'found {sorted(found)}, expected {sorted(expected)}')
roots.append(checkout({'src/a/good.cpp': GOOD}))
code, found = run(roots[-1])
if code != 0 or found:
    failures.append(f'a clean checkout gave exit {code} and {sorted(found)}')
for root in roots:
    shutil.rmtree(root)
for f in failures:
    print('test-check-names:', f)
sys.exit(1 if failures else 0)
