#!/usr/bin/env bash
# The order of the rooms: the repository itself keeps it, and a small tree that breaks it in
# every way the check knows gets one line per include, naming file and line, and exit code 1.
set -euo pipefail
check=$1
repository=$2
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

"$check" "$repository"

put() {  # put FILE LINES...: writes the lines into tree/FILE
    mkdir -p "$(dirname "$tree/$1")"
    local file=$1
    shift
    printf '%s\n' "$@" >"$tree/$file"
}
put src/platform/files.h '#pragma once'
put src/model/reader.cpp '#include "model/reader.h"' '#include "platform/files.h"'
put src/model/ui/panel.cpp '#include "model/reader.h"' '#include "platform/files.h"'
put src/app/main.cpp '#include "app/ui/window.h"' '#include "output/ui/view.h"'
put src/demo/world.cpp '#include "batch/import/writer.h"' '#include "screens/link/assign.h"'
put tools/sim/sim_area.cpp '#include "sim_area.h"' '#include "model/queue/task_cl.h"' \
    '#include "platform/files.h"'
# Against the order: upward, between rooms of one floor, into an unknown room, from a room
# without a floor, and the simulator reaching into the client.
put src/platform/clock.cpp '// The clock.' '#include <ctime>' '#include "model/reader.h"'
put src/comm/link.cpp '#include "comm/link.h"' '#include "model/ui/panel.h"'
put src/shell/ui/fit.cpp '#include "app/ui/main_window.h"'
put src/reports/files.cpp '#include "extra/thing.h"'
put src/extra/thing.cpp '#include "platform/files.h"'
put tools/sim/sim_line.h '#pragma once' '#include "comm/queue_read/task_areas.h"'

set +e
"$check" "$tree" >"$tree/out"
code=$?
set -e
expected="src/comm/link.cpp:2: comm (floor 2) includes model/ui/panel.h of model/ui (floor 2)
src/extra/thing.cpp: room extra has no floor in scripts/check_layers.py
src/platform/clock.cpp:3: platform (floor 0) includes model/reader.h of model (floor 1)
src/reports/files.cpp:1: includes extra/thing.h, which is not in a room
src/shell/ui/fit.cpp:1: shell/ui (floor 5) includes app/ui/main_window.h of app/ui (floor 8)
tools/sim/sim_line.h:2: tools/sim includes comm/queue_read/task_areas.h of comm; it may use only model, platform
check_layers: 6 include(s) against the order of the rooms"
if [ "$code" -ne 1 ] || [ "$(cat "$tree/out")" != "$expected" ]; then
    echo "exit code $code, output:" >&2
    cat "$tree/out" >&2
    exit 1
fi
