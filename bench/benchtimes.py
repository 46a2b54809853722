"""The timings of a benchmark binary beside the numpy scripts.

Every numpy script runs its benchmark binary (in the same folder) with
JSON output and compares the seconds per iteration with numpy's own.
"""
import json
import os
import subprocess

_UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def bench_times(name, *args, aggregate=None):
    """Seconds per iteration of each benchmark of the binary `name`, by name.

    Extra arguments go to the binary. With `aggregate` (e.g. "min", with
    --benchmark_repetitions among the arguments) only that aggregate of the
    repetitions is kept, by the benchmark's run name.
    """
    exe = os.path.join(os.path.dirname(os.path.abspath(__file__)), name)
    out = subprocess.run([exe, "--benchmark_format=json", "--benchmark_min_time=0.2", *args],
                         check=True, capture_output=True, text=True).stdout
    times = {}
    for b in json.loads(out)["benchmarks"]:
        if aggregate is not None and b.get("aggregate_name") != aggregate:
            continue
        key = b["run_name"] if aggregate is not None else b["name"]
        times[key] = b["real_time"] * _UNITS[b["time_unit"]]
    return times
