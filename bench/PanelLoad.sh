#!/usr/bin/env bash
# Load on labpanel-server over loopback: 300 simulated learners refreshing
# every 5 s and editing their rows for 60 s, on SQLite and on PostgreSQL.
# Each run prints replies per second, the 99th-percentile reply time and the
# count of lost or wrong values (which must be 0). Arguments are ignored.
set -uo pipefail
driver="@PANEL_LOAD_DRIVER@"
status=0
for backend in sqlite postgres; do
  "$driver" --clients "${PANEL_LOAD_CLIENTS:-300}" --seconds "${PANEL_LOAD_SECONDS:-60}" --backend "$backend" ||
    status=1
done
exit $status
