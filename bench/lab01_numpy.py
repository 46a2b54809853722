#!/usr/bin/python3
"""The lab 01 experiments in numpy's vectorised form, the peer of lab01_bench.

Each experiment draws a million trials at once, turns every trial into its
outcome number and counts the outcomes. Prints one line per experiment:
name and seconds per trial (the best of three runs)."""
import sys
import time

import numpy as np

TRIALS = 1_000_000
rng = np.random.default_rng(1)


def ten_coins():
    draws = rng.integers(0, 2, size=(TRIALS, 10), dtype=np.int64)
    rows = draws @ (2 ** np.arange(10, dtype=np.int64))
    return np.bincount(rows, minlength=1024)


def ten_dice():
    draws = rng.integers(0, 6, size=(TRIALS, 10), dtype=np.int64)
    rows = draws @ (6 ** np.arange(10, dtype=np.int64))
    return np.unique(rows, return_counts=True)[1]


KINDS = np.arange(30, dtype=np.int64) % 6


def box_of_30():
    # Three balls of 30 without return, in order: the first three of a
    # random ordering of each trial's box.
    draws = np.argpartition(rng.random((TRIALS, 30)), 3, axis=1)[:, :3]
    rows = KINDS[draws] @ np.array([36, 6, 1], dtype=np.int64)
    return np.bincount(rows, minlength=216)


for name, run in (("ten_coins", ten_coins), ("ten_dice", ten_dice), ("box_of_30", box_of_30)):
    best = float("inf")
    for _ in range(3):
        t0 = time.perf_counter()
        run()
        best = min(best, time.perf_counter() - t0)
    print(name, best / TRIALS)
sys.stdout.flush()
