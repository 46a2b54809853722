#!/usr/bin/python3
"""Geometric probability trials against numpy.

Runs lab02_bench (beside this script) for the model's time per trial and
times the same trials written vectorised in numpy, then prints one line per
case with the ratio; the disc case's beside its target, the model at least
3 times as fast per trial, for trials made in runs of RUN in one call (as
the batch run makes them). The disc case's trials made one call each and
the polygon case are shown without a target. Each case is the model's
experiment: the points kept, the region
code of each point (one bit per disc and polygon of the board, the sample
space's own among them), the event "11" counted and its frequency line (the
count so far over the trial's number after every trial). The cases:
  - a circle with one disc: the point drawn by rejection in the circle, the
    inside tests of the circle's disc and of the drawn one;
  - a square with 10 polygons of 20 vertices: the point in the square, for
    the square and each polygon a ray in a random direction and its crossings
    with the edges (odd: inside), else an edge nearer than 1e-10 (inside).
Extra arguments are ignored: scripts/bench passes its own.
"""
import math
import sys
import timeit

from benchtimes import bench_times

TARGET = 3.0
# Repetitions of each benchmark; the best is set against numpy's best.
REPEATS = 5
# Trials per call of BM_CircleWithOneDiscRunsOf256.
RUN = 256


def disc_trial_seconds(np):
    n = 1_000_000
    rng = np.random.default_rng(1)

    def trials():
        # Rejection in the unit circle: draw a little more than n / (pi/4).
        x = rng.random(int(n * 1.3)) * 2 - 1
        y = rng.random(int(n * 1.3)) * 2 - 1
        keep = x * x + y * y <= 1
        x, y = x[keep][:n], y[keep][:n]
        space = x * x + y * y <= 1
        disc = (x - 0.2) ** 2 + (y - 0.1) ** 2 <= 0.25
        code = space.astype(np.int64) | (disc.astype(np.int64) << 1)
        return event_line(np, code, n)

    return min(timeit.repeat(trials, number=1, repeat=5)) / n


def event_line(np, code, n):
    """The event "11" (both first bits) counted, and its frequency line."""
    favourable = code & 3 == 3
    line = np.cumsum(favourable) / np.arange(1, n + 1)
    return int(favourable.sum()), line[-1]


def polygons():
    """The square and the 10 stars of BM_TenPolygonsOf20, as vertex arrays."""
    result = [[(-1, -1), (-1, 1), (1, 1), (1, -1)]]
    for k in range(10):
        star = []
        for i in range(20):
            a = 2 * math.pi * i / 20
            rad = 0.3 if i % 2 else 0.6
            star.append((-0.5 + 0.1 * k + rad * math.cos(a), rad * math.sin(a)))
        result.append(star)
    return result


def polygon_trial_seconds(np):
    n = 100_000
    rng = np.random.default_rng(1)
    shapes = [np.array(p, dtype=float) for p in polygons()]

    def trials():
        x = rng.random(n) * 2 - 1
        y = rng.random(n) * 2 - 1
        code = np.zeros(n, dtype=np.int64)
        for bit, p in enumerate(shapes):
            phi = rng.random(n) * 2 * math.pi
            cx, cy = np.cos(phi), np.sin(phi)
            crossings = np.zeros(n, dtype=np.int64)
            for (axv, ayv), (bxv, byv) in zip(np.roll(p, 1, axis=0), p):
                ex, ey = bxv - axv, byv - ayv
                det = ex * cy - cx * ey
                ax, ay = axv - x, ayv - y
                with np.errstate(divide="ignore", invalid="ignore"):
                    s = (ex * ay - ax * ey) / det
                    u = (cx * ay - cy * ax) / det
                crossings += (det != 0) & (s >= 0) & (u >= 0) & (u <= 1)
            inside = (crossings & 1) == 1
            # Outside by the ray: inside all the same when an edge is nearer
            # than the tolerance; only points in the polygon's box widened by
            # it can be.
            tol = 1e-10
            (x0, y0), (x1, y1) = p.min(axis=0) - tol, p.max(axis=0) + tol
            out = np.flatnonzero(~inside & (x >= x0) & (x <= x1) & (y >= y0) & (y <= y1))
            ox, oy = x[out], y[out]
            near = np.zeros(out.size, dtype=bool)
            for (axv, ayv), (bxv, byv) in zip(p, np.roll(p, -1, axis=0)):
                dx, dy = bxv - axv, byv - ayv
                t = np.clip(((ox - axv) * dx + (oy - ayv) * dy) / (dx * dx + dy * dy), 0, 1)
                ex, ey = ox - (axv + t * dx), oy - (ayv + t * dy)
                near |= ex * ex + ey * ey < tol * tol
            inside[out] = near
            code |= inside.astype(np.int64) << bit
        return event_line(np, code, n)

    return min(timeit.repeat(trials, number=1, repeat=3)) / n


def line(name, ours, peer, target=True):
    speed = peer / ours
    mark = f"{TARGET}x " + ("ok" if speed >= TARGET else "under") if target else "(no target)"
    return f"{name:34}{ours * 1e9:9.1f}ns{peer * 1e9:9.1f}ns{speed:8.2f}  {mark}"


def main():
    try:
        import numpy as np
    except ImportError:
        print("lab02_numpy: numpy is not installed (apt-get install python3-numpy); skipped")
        return 0
    times = bench_times("lab02_bench", f"--benchmark_repetitions={REPEATS}",
                        "--benchmark_report_aggregates_only=true", aggregate="min")
    print(f"{'':34}{'ours':>11}{'numpy':>11}{'speed':>8}  target")
    disc = disc_trial_seconds(np)
    print(line("trials in a circle with one disc", times["BM_CircleWithOneDiscRunsOf256"] / RUN, disc))
    print(line("  one a call", times["BM_CircleWithOneDisc"], disc, target=False))
    print(line("ten polygons of 20 vertices", times["BM_TenPolygonsOf20"], polygon_trial_seconds(np),
               target=False))
    return 0


if __name__ == "__main__":
    sys.exit(main())
