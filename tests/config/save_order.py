#!/usr/bin/env python3
"""Reads an strace log of one save and checks that the new file reached the
disk before it took the old one's place: its last write, then its fsync,
then the link or rename that gives it the file's name, then the folder's
fsync. Usage: save_order.py TRACE NAME"""
import re
import sys

lines = open(sys.argv[1]).read().splitlines()
name = sys.argv[2]
ok = re.compile(r"= 0$")


def fail(why):
    sys.exit(f"save order: {why}\n" + "\n".join(lines))


# The move that put the new file in place: the last one that went through.
moves = [(i, l) for i, l in enumerate(lines)
         if ok.search(l) and re.match(r'(renameat2?|linkat)\(.*"%s"' % re.escape(name), l)]
if not moves:
    fail(f"nothing took the name {name}")
move, line = moves[-1]
folder = re.search(r'(\d+), "%s"' % re.escape(name), line).group(1)
# What was moved: a hidden temporary (renamed) or the unnamed file's descriptor (linked).
source = re.match(r'(?:renameat2?|linkat)\((?:AT_FDCWD|\d+), "([^"]*)"', line).group(1)
fd = None
path = re.match(r"/proc/self/fd/(\d+)$", source)
if path:
    fd = path.group(1)
else:
    for i in range(move):
        made = re.match(r'openat\(\d+, "%s", O_WRONLY\|O_CREAT\|O_EXCL.* = (\d+)$' % re.escape(source), lines[i])
        linked = re.match(r'linkat\(AT_FDCWD, "/proc/self/fd/(\d+)", \d+, "%s".* = 0$' % re.escape(source), lines[i])
        if made or linked:
            fd = (made or linked).group(1)
if fd is None:
    fail(f"no descriptor for {source}")
# The last time fd was opened before the move: its writes and fsync come after.
opened = max(i for i in range(move) if re.search(r"^openat\(.* = %s$" % fd, lines[i]))
writes = [i for i in range(opened, move) if lines[i].startswith(f"write({fd},")]
syncs = [i for i in range(opened, move) if re.match(r"fsync\(%s\)\s+= 0$" % fd, lines[i])]
dir_syncs = [i for i in range(move, len(lines)) if re.match(r"fsync\(%s\)\s+= 0$" % folder, lines[i])]
if not writes or not syncs or syncs[-1] < writes[-1]:
    fail("the new file was not written, then synced, before it took the name")
if not dir_syncs:
    fail("the folder was not synced after the new name")
print(f"save order: write, fsync({fd}), {line.split('(')[0]}, fsync({folder})")
