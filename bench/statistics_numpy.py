#!/usr/bin/python3
"""RecomputeStatistics against numpy on the same values.

Runs statistics_bench (beside this script) for its timings, times numpy's
mean and variance (and, for the whole recomputation, numpy's stable sort
as well) on the values the benchmark uses, and prints each ratio beside the
target of 1.5. Extra arguments are ignored: scripts/bench passes its own.
The interpreter is the system one, whose numpy Debian packages
(python3-numpy, which scripts/bench installs).
"""
import json
import os
import subprocess
import sys
import timeit

TARGET = 1.5
SIZES = (10_000, 1_000_000)


def values(n):
    import numpy as np
    i = np.arange(n, dtype=np.int64)
    return ((i * 7919 + 13) % 1000003).astype(np.float64) / 1000 - 500


def best_seconds(fn, n):
    # The best of several repeats, each long enough to time (about 0.2 s).
    number = max(1, int(2e7 // n))
    return min(timeit.repeat(fn, number=number, repeat=5)) / number


def bench_times():
    exe = os.path.join(os.path.dirname(os.path.abspath(__file__)), "statistics_bench")
    out = subprocess.run([exe, "--benchmark_format=json", "--benchmark_min_time=0.2"],
                         check=True, capture_output=True, text=True).stdout
    times = {}
    for b in json.loads(out)["benchmarks"]:
        unit = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
        times[b["name"]] = b["real_time"] * unit
    return times


def main():
    try:
        import numpy as np
    except ImportError:
        print("statistics_numpy: numpy is not installed (apt-get install python3-numpy); skipped")
        return 0
    times = bench_times()
    print(f"pasting a column of 100000 lines and recomputing: "
          f"{times['BM_PasteColumn/100000'] * 1e3:.1f} ms")
    print(f"{'':46}{'ours':>12}{'numpy':>12}{'ratio':>8}  target")
    for n in SIZES:
        a = values(n)
        moments = best_seconds(lambda: (np.mean(a), np.var(a)), n)
        whole = best_seconds(lambda: (np.sort(a, kind="stable"), np.mean(a), np.var(a)), n)
        rows = (
            (f"from cell texts, n={n}", times[f"BM_RecomputeStatistics/{n}"], moments, "mean+var"),
            (f"from values, n={n}", times[f"BM_StatisticsFromValues/{n}"], moments, "mean+var"),
            (f"from values, n={n}", times[f"BM_StatisticsFromValues/{n}"], whole, "sort+mean+var"),
        )
        for name, ours, peer, what in rows:
            ratio = ours / peer
            mark = "ok" if ratio <= TARGET else "over"
            print(f"{name + ' vs ' + what:46}{ours * 1e6:10.0f}us{peer * 1e6:10.0f}us{ratio:8.2f}  "
                  f"{TARGET}x {mark}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
