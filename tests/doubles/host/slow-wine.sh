#!/bin/sh
# A Wine that waits SLOW_WINE_SECONDS before it runs SLOW_WINE with the host.
sleep "$SLOW_WINE_SECONDS"
exec "$SLOW_WINE" "$@"
