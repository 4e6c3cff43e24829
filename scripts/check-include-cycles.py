#!/usr/bin/env python3
"""Fails when modules include each other in a loop (a module is a .h with its .cpp, under src/).

A child that must tell its owner something does it through a narrow interface or a callback,
so every include points one way."""
import os, re, sys
root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'src')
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
print(f'include cycles: {len(out)}')
sys.exit(1 if out else 0)
