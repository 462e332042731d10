// velorm-cli inspect archive: headers, blocks and records of a flash-disk archive file.
#pragma once

#include <CLI/CLI.hpp>

// inspect archive FILE [--block ID [--from TIME] [--to TIME]] [--json].
void AddInspectArchiveCommand(CLI::App& inspect);
