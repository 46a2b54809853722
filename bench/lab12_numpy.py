#!/usr/bin/python3
"""Buffon's needle trials of the notebook-sheet lab against numpy.

Runs lab12_bench (beside this script) for the time of one model trial, and
times the same experiment written vectorised with numpy: a needle of 6 mm
on lines 8 mm apart dropped in the sample's sampling box (x from -60.6 to
60.6 mm, y from -16 to 16 mm), the distance to the nearest line, the turn,
and the sample's events counted with their running frequencies: its
second event "x - 1 < 0" alone, then both ("3|sin a| - x > 0" with a in
degrees, and "x - 1 < 0"). Prints the time per
trial of both and their ratio beside the target of 1 (the model at least as
fast as numpy). Extra arguments are ignored: scripts/bench passes its own.
"""
import sys
import timeit

from benchtimes import bench_times

TARGET = 1.0
N = 1_000_000
D, HALF = 8.0, 3.0
XMIN, XMAX, SPAN = -60.6, 60.6, 2


def main():
    try:
        import numpy as np
    except ImportError:
        print("lab12_numpy: numpy is not installed (apt-get install python3-numpy); skipped")
        return 0
    rng = np.random.default_rng(1)
    trials = np.arange(1, N + 1)

    def drops():
        u = rng.random((N, 3))
        X = XMIN + u[:, 0] * (XMAX - XMIN)
        Y = -SPAN * D + u[:, 1] * (2 * SPAN * D)
        x = np.abs(Y - np.rint(Y / D) * D)
        a = u[:, 2] * 2 * np.pi
        return X, x, a

    def with_near():
        _, x, _ = drops()
        return np.cumsum(x - 1 < 0) / trials

    def with_events():
        _, x, a = drops()
        crosses = HALF * np.abs(np.sin(np.radians(np.degrees(a)))) - x > 0
        near = x - 1 < 0
        return np.cumsum(crosses) / trials, np.cumsum(near) / trials

    times = bench_times("lab12_bench")
    rows = (("drops", times["BM_BuffonDrops"], drops),
            ("drops and x - 1 < 0", times["BM_BuffonNearEvent"], with_near),
            ("drops and two events", times["BM_BuffonTwoEvents"], with_events))
    print(f"{'Buffon, per trial':28}{'ours':>10}{'numpy':>10}{'ratio':>8}  target")
    for name, ours, fn in rows:
        peer = min(timeit.repeat(fn, number=1, repeat=5)) / N
        ratio = ours / peer
        mark = "ok" if ratio <= TARGET else "over"
        print(f"{name:28}{ours * 1e9:8.0f}ns{peer * 1e9:8.0f}ns{ratio:8.2f}  {TARGET}x {mark}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
