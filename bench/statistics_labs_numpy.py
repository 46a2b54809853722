#!/usr/bin/python3
"""Labs 08 and 09 against numpy on the same data.

Runs lab08_bench and lab09_bench (beside this script) for their timings,
times numpy doing the same work on the same values, and prints each ratio
beside the target of 1.5 on one line. Both sides start from values already
read (doubles in their order of arrival, or sorted where the lab works on
the sorted sample). Extra arguments are ignored: scripts/bench passes its
own. The interpreter is the system one, whose numpy Debian packages
(python3-numpy, which scripts/bench installs).
"""
import sys
import timeit

from benchtimes import bench_times

TARGET = 1.5
N = 1_000_000
SETS = {0: "distinct", 1: "repeated"}


def series(n, repeated):
    import numpy as np
    i = np.arange(n, dtype=np.int64)
    if repeated:
        return ((i * 7919 + 13) % 10007).astype(np.float64) / 10
    return ((i * 7919 + 13) % 1000003).astype(np.float64) / 1000 - 500


def best_seconds(fn, budget=0.2):
    # The best of several repeats, each long enough to time.
    once = min(timeit.repeat(fn, number=1, repeat=3))
    number = max(1, int(budget / max(once, 1e-7)))
    return min(timeit.repeat(fn, number=number, repeat=5)) / number


def characteristics(np, a, unique):
    # The sort, the runs of equal values (their starts and counts), the modes
    # (every value of the largest count), median, minimum, maximum, range,
    # mean and population variance (the lab keeps the sample block's mean
    # and variance and the nine characteristics).
    s = np.sort(a, kind="stable")
    n = s.size
    if unique:
        values, counts = np.unique(s, return_counts=True)
    else:
        starts = np.flatnonzero(np.concatenate(([True], s[1:] != s[:-1])))
        values, counts = s[starts], np.diff(np.append(starts, n))
    modes = values[counts == counts.max()]
    median = s[n // 2] if n % 2 else (s[n // 2 - 1] + s[n // 2]) / 2
    return modes, median, s[0], s[-1], s[-1] - s[0], a.mean(), a.var(), np.sqrt(a.var())


def value_table(np, s):
    # Runs of the sorted sample: value, count, relative and cumulative.
    n = s.size
    starts = np.flatnonzero(np.concatenate(([True], s[1:] != s[:-1])))
    counts = np.diff(np.append(starts, n))
    return s[starts], counts, counts / n, np.cumsum(counts) / n


def interval_table(np, s, k):
    # k equal intervals (u_{j-1}; u_j] from the minimum: the sorted sample
    # cut by a binary search at each upper bound.
    lo, hi = s[0], s[-1]
    h = (hi - lo) / k
    uppers = lo + h * np.arange(1, k + 1)
    ends = np.searchsorted(s, uppers, side="right")
    counts = np.diff(np.concatenate(([0], ends)))
    return uppers - h, uppers, counts, counts / s.size, ends / s.size


def correlation(np, x, y):
    # Means, the population deviations and covariance, r and the line.
    n = x.size
    mx, my = x.mean(), y.mean()
    dx, dy = x - mx, y - my
    vx, vy, cov = dx @ dx / n, dy @ dy / n, dx @ dy / n
    r = cov / np.sqrt(vx * vy)
    k = cov / vx
    return r, cov, k, my - k * mx


def row(name, ours, peer, what):
    ratio = ours / peer
    mark = "ok" if ratio <= TARGET else "over"
    print(f"{name:44}{shown(ours)}{shown(peer)}{ratio:7.2f}  within {TARGET}x: {mark}   (numpy: {what})")


def shown(seconds):
    return f"{seconds * 1e3:9.2f}ms" if seconds >= 1e-3 else f"{seconds * 1e6:9.2f}us"


def main():
    try:
        import numpy as np
    except ImportError:
        print("statistics_labs_numpy: numpy is not installed (apt-get install python3-numpy); skipped")
        return 0
    t8 = bench_times("lab08_bench")
    t9 = bench_times("lab09_bench")
    print(f"labs 08 and 09 from values already read, n = {N}, against numpy on the same values")
    print("ours: 08 characteristics = the sample block (stable sort, mean, variance) and the nine characteristics;")
    print("      08 tables from the sorted sample (new storage: a new table of 40-byte rows, the kernel maps 40 MB")
    print("      each time for the distinct set; kept storage: the lab's own table refilled in place);")
    print("      09 = sums of x, x^2, y, y^2, then the products of the deviations: r, covariance, slope, intercept")
    print(f"{'':44}{'ours':>11}{'numpy':>11}{'ratio':>7}  target")
    for key, label in SETS.items():
        a = series(N, key == 1)
        s = np.sort(a, kind="stable")
        ours = t8[f"BM_Lab08Characteristics/{N}/{key}"]
        row(f"08 characteristics, {label}", ours, best_seconds(lambda: characteristics(np, a, False)),
            "stable sort + runs via flatnonzero + mean + var + order statistics")
        row(f"08 characteristics, {label}", ours, best_seconds(lambda: characteristics(np, a, True)),
            "stable sort + unique(return_counts) + mean + var + order statistics")
        table = best_seconds(lambda: value_table(np, s))
        row(f"08 value table, {label}, new storage", t8[f"BM_Lab08ValueTable/{N}/{key}"], table,
            "runs of the sorted values via flatnonzero + cumsum")
        row(f"08 value table, {label}, kept storage", t8[f"BM_Lab08ValueTableRefill/{N}/{key}"], table,
            "the same")
        k = 10 if key == 0 else 100
        row(f"08 interval table, {label}, k = {k}", t8[f"BM_Lab08IntervalTable/{N}/{key}/{k}"],
            best_seconds(lambda: interval_table(np, s, k)), "searchsorted of the sorted values at k bounds")
    x = series(N, False)
    y = series(N, True) + 0.5 * x
    row("09 correlation and least-squares line", t9[f"BM_Lab09Correlation/{N}"],
        best_seconds(lambda: correlation(np, x, y)), "mean, x - mean, three dot products")
    row("09 correlation and least-squares line", t9[f"BM_Lab09Correlation/{N}"],
        best_seconds(lambda: (np.corrcoef(x, y), np.polyfit(x, y, 1))), "corrcoef + polyfit(deg 1)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
