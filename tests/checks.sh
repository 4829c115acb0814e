# checks.sh: PASS/FAIL lines and a failure count for the test scripts; sourced, not run.
# SPDX-License-Identifier: MIT
failures=0
# With the seconds since the script started, for reading a slow run.
pass() { echo "PASS [${SECONDS}s]: $*"; }
fail() {
    echo "FAIL [${SECONDS}s]: $*"
    failures=$((failures + 1))
}
check() { # check DESCRIPTION ACTUAL EXPECTED
    if [ "$2" = "$3" ]; then pass "$1"; else fail "$1: got '$2', expected '$3'"; fi
}
