#!/bin/sh
# Runs a Qt Test program under Wine on the test run's X server and shows its
# log. A Windows program's standard output does not reliably reach the Linux
# side, so Qt Test writes its log to a file. The exit status is Qt Test's: the
# number of failed cases.
# Usage: wine-qt-test.sh WINE_RUN DISPLAY_FILE PROGRAM [ARGS...]
set -u
wine_run=$1
display_file=$2
program=$3
shift 3
DISPLAY=$(cat "$display_file") || exit 1
export DISPLAY
log=${program%.exe}.log
rm -f "$log"
"$wine_run" "$program" -o "Z:$log,txt" "$@"
status=$?
cat "$log" 2>/dev/null || echo "no log: the program did not run (status $status)"
exit $status
