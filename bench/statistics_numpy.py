#!/usr/bin/python3
"""The sample statistics against numpy on the same values.

Runs statistics_bench (beside this script) for its timings and times numpy
on the values the benchmark uses, each side the best of 5 runs (the machine
may be shared). The statistics as the window recomputes them (after a
one-cell edit of a full table column, after a whole new column, and of
values already read) are compared with numpy's mean and variance and with
the target of 1.5; the sorted sample the follow-ups of labs 05, 06 and 08
ask for, lab 05's whole edit, and reading cell texts are shown beside what
numpy needs for the same result, without a target. Extra arguments are
ignored: scripts/bench passes its own. The interpreter is the system one,
whose numpy Debian packages (python3-numpy, which scripts/bench installs).
"""
import sys
import timeit

from benchtimes import bench_times

TARGET = 1.5
REPEATS = 5
ROWS = 10_000


def values(n):
    import numpy as np
    i = np.arange(n, dtype=np.int64)
    return ((i * 7919 + 13) % 1000003).astype(np.float64) / 1000 - 500


def best_seconds(fn, n):
    # The best of several repeats, each long enough to time (about 0.2 s).
    number = max(1, int(2e7 // n))
    return min(timeit.repeat(fn, number=number, repeat=REPEATS)) / number


def main():
    try:
        import numpy as np
    except ImportError:
        print("statistics_numpy: numpy is not installed (apt-get install python3-numpy); skipped")
        return 0
    times = bench_times("statistics_bench", f"--benchmark_repetitions={REPEATS}",
                        "--benchmark_report_aggregates_only=true", aggregate="min")
    a = values(ROWS)
    big = values(1_000_000)
    # The texts a table column holds, written as Python reads them.
    texts = [repr(float(v)) for v in a]
    moments = best_seconds(lambda: (np.mean(a), np.var(a)), ROWS)
    moments_big = best_seconds(lambda: (np.mean(big), np.var(big)), big.size)
    sort = best_seconds(lambda: (np.sort(a, kind="stable"), np.mean(a), np.var(a)), ROWS)
    sort_big = best_seconds(lambda: (np.sort(big, kind="stable"), np.mean(big), np.var(big)), big.size)
    unique = best_seconds(lambda: (np.unique(a, return_counts=True), np.mean(a), np.var(a)), ROWS)
    parse = best_seconds(lambda: (lambda x: (np.mean(x), np.var(x)))(np.array(texts, dtype=np.float64)),
                         ROWS)

    def line(name, key, peer, what, target):
        ours = times[key]
        ratio = ours / peer
        verdict = (f"{TARGET}x {'ok' if ratio <= TARGET else 'over'}" if target else "no target")
        print(f"{name:60}{ours * 1e6:11.1f}us{peer * 1e6:11.1f}us  {what:22}{ratio:7.2f}  {verdict}")

    print(f"statistics_numpy: best of {REPEATS} runs each; ours beside numpy on the same values")
    print(f"{'':60}{'ours':>13}{'numpy':>13}  {'numpy does':22}{'ratio':>7}  target")
    print("RecomputeStatistics as the window runs it:")
    line(f"  after a one-cell edit of a full {ROWS}-row column", f"BM_EditOneCell/{ROWS}", moments,
         "mean+var", True)
    line(f"  after a whole new {ROWS}-row column (paste, generation)", f"BM_NewColumn/{ROWS}", moments,
         "mean+var", True)
    line(f"  of {ROWS} values already read", f"BM_StatisticsFromValues/{ROWS}", moments, "mean+var", True)
    line("  of 1000000 values already read", "BM_StatisticsFromValues/1000000", moments_big, "mean+var",
         True)
    print("the same with the sorted sample the follow-ups of labs 05, 06, 08 ask for:")
    line("  one-cell edit, the sorted sample patched in place", f"BM_EditOneCellSorted/{ROWS}", sort,
         "stable sort+mean+var", False)
    line("  whole new column, the sorted sample sorted anew", f"BM_NewColumnSorted/{ROWS}", sort,
         "stable sort+mean+var", False)
    line("  1000000 values, sorted anew", "BM_SortedFromValues/1000000", sort_big, "stable sort+mean+var",
         False)
    line("lab 05's one-cell edit: statistics, sorted sample, polygon", f"BM_Lab05EditOneCell/{ROWS}", unique,
         "unique+mean+var", False)
    line(f"reading {ROWS} cell texts (once per written cell) + statistics", f"BM_ReadCells/{ROWS}", parse,
         "float(texts)+mean+var", False)
    print(f"pasting a column of 100000 lines into lab 05 (cut at {ROWS} rows), with its statistics and "
          f"polygon: {times['BM_PasteColumn/100000'] * 1e3:.1f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
