#!/usr/bin/python3
"""Bertrand's chords of the chord lab against numpy, per method.

Runs lab15_bench (beside this script) for the time of one model trial, and
times the same experiment written vectorised with numpy: a chord of the
unit circle by each method (two random ends; a random point on a random
radius; a random middle point in the disc, drawn again outside it or at the
centre), the polar angles a and b of its ends, and the sample's event
"|sin((a - b)/2)| - sqrt(3)/2 > 0" (angles in degrees) counted with its
running frequency. Prints the time per trial of both and their ratio beside
the target of 1 (the model at least as fast as numpy). Extra arguments are
ignored: scripts/bench passes its own.
"""
import sys
import timeit

from benchtimes import bench_times

TARGET = 1.0
N = 1_000_000


def main():
    try:
        import numpy as np
    except ImportError:
        print("lab15_numpy: numpy is not installed (apt-get install python3-numpy); skipped")
        return 0
    rng = np.random.default_rng(1)
    trials = np.arange(1, N + 1)
    two_pi = 2 * np.pi

    def polar(x, y):
        return np.mod(np.arctan2(y, x), two_pi)

    def ends():
        u = rng.random((N, 2))
        return u[:, 0] * two_pi, u[:, 1] * two_pi

    def radius():
        u = rng.random((N, 2))
        t, r = u[:, 0] * two_pi, u[:, 1]
        h = np.sqrt(1 - r * r)
        c, s = np.cos(t), np.sin(t)
        mx, my, dx, dy = r * c, r * s, h * s, -h * c
        return polar(mx + dx, my + dy), polar(mx - dx, my - dy)

    def middle():
        xs, ys, have = [], [], 0
        while have < N:
            p = rng.random((int((N - have) * 1.3) + 16, 2)) * 2 - 1
            q = p[:, 0] ** 2 + p[:, 1] ** 2
            p = p[(q <= 1) & (q != 0)]
            xs.append(p[:, 0])
            ys.append(p[:, 1])
            have += len(p)
        x, y = np.concatenate(xs)[:N], np.concatenate(ys)[:N]
        q = x * x + y * y
        h = np.sqrt((1 - q) / q)
        return polar(x + y * h, y - x * h), polar(x - y * h, y + x * h)

    def with_event(chords):
        def run():
            a, b = chords()
            longer = np.abs(np.sin(np.radians((np.degrees(a) - np.degrees(b)) / 2))) - np.sqrt(3) / 2 > 0
            return np.cumsum(longer) / trials
        return run

    times = bench_times("lab15_bench")
    rows = (("two ends", times["BM_BertrandEnds"], ends),
            ("point on a radius", times["BM_BertrandRadius"], radius),
            ("middle point", times["BM_BertrandMiddle"], middle))
    print(f"{'Bertrand, per trial':28}{'ours':>10}{'numpy':>10}{'ratio':>8}  target")
    for name, ours, chords in rows:
        peer = min(timeit.repeat(with_event(chords), number=1, repeat=5)) / N
        ratio = ours / peer
        mark = "ok" if ratio <= TARGET else "over"
        print(f"{name:28}{ours * 1e9:8.0f}ns{peer * 1e9:8.0f}ns{ratio:8.2f}  {TARGET}x {mark}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
