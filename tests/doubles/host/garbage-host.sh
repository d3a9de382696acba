#!/bin/sh
# A host that answers every request with bytes that are no reply.
printf 'RH\001\001\377\377not a reply'
exec cat >/dev/null
