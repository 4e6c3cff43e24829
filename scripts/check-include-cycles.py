#!/usr/bin/env python3
"""Fails when modules include each other in a loop (a module is a .h with its .cpp, under src/),
when a folder of src/ includes a folder above it in the order below, or when a file includes
a path with "../" (src/, tests/, bench/ and fuzz/ name every header from an include root), or
when a source file of src/, tests/ or bench/, or a migration of server/migrations/, is missing
from cmake/sources.cmake.

A child that must tell its owner something does it through a narrow interface or a callback,
so every include points one way."""
import os, re, sys
root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'src')

# The folders of src/ from the bottom up: a folder includes only itself and folders before it.
# Folders on one line share a rank and include none of each other. CMakeLists.txt puts them into
# their layer libraries (engine; core; game; scenes; the programs).
ORDER = [
    ['engine'],
    ['rules'], ['core'],
    ['play'], ['presentation'], ['services'], ['dialogue'], ['battle'], ['screens'], ['autoplay'],
    ['scenes'],
    ['app'], ['sim', 'web'], ['server'],
]
rank = {folder: i for i, line in enumerate(ORDER) for folder in line}
problems = []
for dp, _, fs in os.walk(root):
    for f in sorted(fs):
        if not f.endswith(('.h', '.cpp')):
            continue
        path = os.path.join(dp, f)
        rel = os.path.relpath(path, root)
        folder = rel.split(os.sep)[0]
        if os.sep not in rel:
            continue
        if folder not in rank:
            problems.append(f'{rel}: the folder {folder}/ has no place in the order of '
                            'scripts/check-include-cycles.py')
            continue
        for inc in re.findall(r'#include "([^"]+)"', open(path, encoding='utf-8').read()):
            target = inc.split('/')[0]
            if target in rank and target != folder and rank[target] >= rank[folder]:
                problems.append(f'{rel}: includes "{inc}", but {target}/ is not below {folder}/')
for top in (root, *(os.path.join(root, '..', d) for d in ('tests', 'bench', 'fuzz'))):
    for dp, _, fs in os.walk(top):
        for f in sorted(fs):
            if not f.endswith(('.h', '.cpp')):
                continue
            path = os.path.join(dp, f)
            for inc in re.findall(r'#include "([^"]*\.\./[^"]*)"', open(path, encoding='utf-8').read()):
                problems.append(f'{os.path.relpath(path, os.path.join(root, ".."))}: includes '
                                f'"{inc}"; name the header from its layer\'s root instead')
# Every source of the layers is built: each .cpp is named in a layer's list (the programs' main
# files where their executables are made), and every name there is a file.
sources_cmake = os.path.join(root, '..', 'cmake', 'sources.cmake')
unbuilt = []
if os.path.exists(sources_cmake):
    listed = set(re.findall(r'^\s+(src/\S+\.cpp)\s*$', open(sources_cmake, encoding='utf-8').read(), re.M))
    mains = {'src/app/main.cpp', 'src/sim/main.cpp', 'src/server/main.cpp'}
    # The folders whose files the lists hold (the browser's one file is its program's main).
    listed_folders = {f for line in ORDER for f in line} - {'web'}
    present = set()
    for dp, _, fs in os.walk(root):
        for f in fs:
            rel = os.path.relpath(os.path.join(dp, f), root)
            if f.endswith('.cpp') and rel.split(os.sep)[0] in listed_folders:
                present.add('src/' + os.path.relpath(os.path.join(dp, f), root).replace(os.sep, '/'))
    # The tests, the benchmarks and the server's migrations are listed the same way.
    repo = os.path.join(root, '..')
    listed |= set(re.findall(r'^\s+((?:tests|bench)/\S+\.cpp|server/migrations/\S+\.sql)\s*$',
                             open(sources_cmake, encoding='utf-8').read(), re.M))
    for top, ending in (('tests', '.cpp'), ('bench', '.cpp'), ('server/migrations', '.sql')):
        for dp, _, fs in os.walk(os.path.join(repo, top)):
            for f in fs:
                if f.endswith(ending):
                    present.add(os.path.relpath(os.path.join(dp, f), repo).replace(os.sep, '/'))
    for f in sorted(present - listed - mains):
        unbuilt.append(f'{f}: not listed in cmake/sources.cmake, so nothing builds it')
    for f in sorted(listed - present):
        unbuilt.append(f'cmake/sources.cmake lists {f}, which does not exist')
for p in problems: print('include order: ' + p)
for p in unbuilt: print('sources: ' + p)

edges = {}
for dp, _, fs in os.walk(root):
    for f in fs:
        if not f.endswith(('.h', '.cpp')):
            continue
        path = os.path.join(dp, f)
        mod = os.path.relpath(path, root).rsplit('.', 1)[0]
        for inc in re.findall(r'#include "([^"]+)\.h"', open(path, encoding='utf-8').read()):
            if os.path.exists(os.path.join(root, inc + '.h')) and inc != mod:
                edges.setdefault(mod, set()).add(inc)
# Tarjan's strongly connected components.
index, low, stack, on, out = {}, {}, [], set(), []
def visit(v, counter=[0]):
    index[v] = low[v] = counter[0]; counter[0] += 1
    stack.append(v); on.add(v)
    for w in edges.get(v, ()):
        if w not in index:
            visit(w); low[v] = min(low[v], low[w])
        elif w in on:
            low[v] = min(low[v], index[w])
    if low[v] == index[v]:
        comp = []
        while True:
            w = stack.pop(); on.discard(w); comp.append(w)
            if w == v: break
        if len(comp) > 1: out.append(sorted(comp))
sys.setrecursionlimit(10000)
for v in list(edges):
    if v not in index: visit(v)
for comp in out: print('include cycle: ' + ' <-> '.join(comp))
print(f'include cycles: {len(out)}; includes out of order: {len(problems)}; sources not built: {len(unbuilt)}')
sys.exit(1 if out or problems or unbuilt else 0)
