#!/usr/bin/env bash
# Plants one include at a time in a small tree of library files and checks that library_includes.sh refuses
# each forbidden one, however its path is spelt, and lets the product's own headers through.
#
# Usage: library_includes_plants.sh <folder of library_includes.sh>
set -euo pipefail
check=$1/library_includes.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/ddb/zord/builder" "$tree/db" "$tree/h"

plant() {
    printf '#include %s\n' "$1" >"$tree/ddb/zord/builder/planted.cpp"
}

failures=0
for include in '"host/die/zord_die_builder.h"' '<host/design/cdb_ibr_graph_builder.h>' \
    '"../../../host/die/zord_die_builder.h"' '"./host/die/zord_die_builder.h"' \
    '"../ddb/../host/die/zord_die_builder.h"' \
    '"../../../tests/support/fatal.h"' '"sample/devices/fdi_sample_die.h"' '"host/shell/host_delay_flow.h"'; do
    plant "$include"
    if bash "$check" "$tree" >/dev/null; then
        echo "not refused: #include $include"
        failures=$((failures + 1))
    fi
done
for include in '"host/die/zord_die_info.h"' '"ddb/zord/builder/zord_fitter_delay_info_builder.h"' '<vector>'; do
    plant "$include"
    if ! bash "$check" "$tree" >/dev/null; then
        echo "refused: #include $include"
        failures=$((failures + 1))
    fi
done
echo "$failures planted includes judged wrongly"
[ "$failures" = 0 ]
