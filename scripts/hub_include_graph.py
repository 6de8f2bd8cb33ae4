#!/usr/bin/env python3
"""Prints which parts of the hub (app/<part>/) include which, with the number of includes, and
every circle among them. Run from the source root: scripts/hub_include_graph.py [root]"""
import re
import sys
from collections import Counter
from pathlib import Path

root = Path(sys.argv[1] if len(sys.argv) > 1 else ".")
include = re.compile(r'^\s*#\s*include\s*[<"]app/([a-z_]+)/')
edges = Counter()
for path in sorted((root / "app").rglob("*")):
    if path.suffix not in (".h", ".cpp"):
        continue
    part = path.relative_to(root / "app").parts[0]
    for line in path.read_text(encoding="utf-8").splitlines():
        m = include.match(line)
        if m and m.group(1) != part:
            edges[(part, m.group(1))] += 1

for (src, dst), n in sorted(edges.items()):
    print(f"{src} -> {dst}  ({n})")

# Circles: every simple cycle, found by a walk from each part that only visits larger names, so
# each circle is reported once, from its smallest part.
graph = {}
for src, dst in edges:
    graph.setdefault(src, set()).add(dst)
circles = []
def walk(start, node, path):
    for nxt in sorted(graph.get(node, ())):
        if nxt == start:
            circles.append(path + [start])
        elif nxt > start and nxt not in path:
            walk(start, nxt, path + [nxt])
for start in sorted(graph):
    walk(start, start, [start])
print(f"circles: {len(circles)}")
for c in circles:
    print("  " + " -> ".join(c))
