#!/usr/bin/python3
"""Geometric probability trials against numpy.

Runs lab02_bench (beside this script) for the model's time per trial in a
circle with one disc, times the same trial written vectorised in numpy (the
point drawn by rejection in the circle, the inside test of the disc, the
count), and prints the ratio beside the target: the model at least 3 times
as fast per trial. Extra arguments are ignored: scripts/bench passes its own.
"""
import json
import os
import subprocess
import sys
import timeit

TARGET = 3.0
N = 1_000_000


def bench_times():
    exe = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lab02_bench")
    out = subprocess.run([exe, "--benchmark_format=json", "--benchmark_min_time=0.2"],
                         check=True, capture_output=True, text=True).stdout
    times = {}
    for b in json.loads(out)["benchmarks"]:
        unit = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
        times[b["name"]] = b["real_time"] * unit
    return times


def numpy_trial_seconds(np):
    rng = np.random.default_rng(1)

    def trials():
        # Rejection in the unit circle: draw a little more than n / (pi/4).
        x = rng.random(int(N * 1.3)) * 2 - 1
        y = rng.random(int(N * 1.3)) * 2 - 1
        keep = x * x + y * y <= 1
        x, y = x[keep][:N], y[keep][:N]
        inside = (x - 0.2) ** 2 + (y - 0.1) ** 2 <= 0.25
        return int(inside.sum())

    return min(timeit.repeat(trials, number=1, repeat=5)) / N


def main():
    try:
        import numpy as np
    except ImportError:
        print("lab02_numpy: numpy is not installed (apt-get install python3-numpy); skipped")
        return 0
    times = bench_times()
    ours = times["BM_CircleWithOneDisc"]
    peer = numpy_trial_seconds(np)
    speed = peer / ours
    mark = "ok" if speed >= TARGET else "under"
    print(f"{'':34}{'ours':>10}{'numpy':>10}{'speed':>8}  target")
    print(f"{'trial in a circle with one disc':34}{ours * 1e9:8.1f}ns{peer * 1e9:8.1f}ns{speed:8.2f}  "
          f"{TARGET}x {mark}")
    print(f"ten polygons of 20 vertices: {times['BM_TenPolygonsOf20'] * 1e9:.0f} ns per trial")
    return 0


if __name__ == "__main__":
    sys.exit(main())
