#!/usr/bin/env bash
# The time limits of the tests' waits are set for an idle machine. This gives
# QUAVEL_WAIT_SCALE, the factor by which the Wine tests (tests/support/
# wait_scale.h) and e2e.py stretch them: the machine's load per core that this
# process may use, rounded up, 1 to 8; a value set by the caller is kept.
# A wait ends as soon as its event comes; only a failing one takes longer.
# Sourced, it exports the factor; run with a command, it runs the command with it.
if [ -z "${QUAVEL_WAIT_SCALE:-}" ]; then
  QUAVEL_WAIT_SCALE=$(awk -v cores="$(nproc)" '{
      s = int($1 / cores); if (s < $1 / cores) s++
      if (s < 1) s = 1; if (s > 8) s = 8; print s }' /proc/loadavg 2>/dev/null)
fi
export QUAVEL_WAIT_SCALE="${QUAVEL_WAIT_SCALE:-1}"
if [ "${BASH_SOURCE[0]}" = "$0" ] && [ $# -gt 0 ]; then exec "$@"; fi
