#!/usr/bin/env python3
"""Prints the library's wheels as a Markdown table: keys, rows, and Schönheim's bound where G = W."""
import sys


def schoenheim(v, k, t):
    if t <= 0:
        return 1
    inner = schoenheim(v - 1, k - 1, t - 1)
    return -(-v * inner // k)


rows = []
for line in open(sys.argv[1]):
    line = line.strip()
    if line.startswith('['):
        k, v, g, w, total = map(int, line.strip('[]').split())
        bound = schoenheim(v, k, g) if g == w else None
        rows.append((k, v, g, w, total, bound))

print('# Stored wheels: sizes and bounds')
print()
print('Rows of every wheel in AbbrSys.txt. The bound is Schönheim\'s lower bound on the rows of a wheel where')
print('every GUARANTEE-subset lies whole in a row (GUARANTEE = WIN_HITS); none is known in closed form otherwise.')
print()
print('| PICK | WGROUP | GUARANTEE | WIN_HITS | rows | Schönheim bound |')
print('|---|---|---|---|---|---|')
for k, v, g, w, total, bound in rows:
    print(f'| {k} | {v} | {g} | {w} | {total} | {bound if bound is not None else ""} |')
