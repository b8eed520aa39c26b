#!/usr/bin/env bash
# Fails when a library file includes what only the stand-in, the samples or the tests know: the builders of
# dies, designs and routing graphs (host/**/*_builder.h), the shell and the siblings of host/, the samples or
# the tests. The libraries must build against the product's own interfaces alone.
#
# Usage: library_includes.sh <source root>; prints each offending include as file:line: text.
set -euo pipefail
cd "$1"

# A path may reach them through other folders too: "../../host/...", "./tests/...".
forbidden='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^">]*/)?(host/([^">]*/)?[^">/]*_builder\.h|host/shell/|host/siblings/|sample/|tests/)'
if found=$(grep -rnE --include='*.h' --include='*.cpp' --include='*.hpp' --include='*.inc' "$forbidden" ddb db h); then
    echo "Library files include the stand-in's own headers:"
    echo "$found"
    exit 1
fi
echo "No library file includes the stand-in's own headers."
