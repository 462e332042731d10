// Fuzz target: a special header file of any bytes, loaded over a table with and without the
// numbering column, then edited; every position must stay printed by exactly one cell.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "output/header/header_file.h"
#include "output/header/header_model.h"
#include "scratch_input.h"

namespace {

// Aborts unless the header holds exactly Columns() × Rows() cells and every grid position is
// covered once. Cells with a rowspan or colspan below 1 are skipped and cover nothing. For
// example, a 2×2 header with one cell at (0,0) spanning 2×2, plus three zero-span cells, gives
// owners {1,1,1,1} and passes.
void CheckConsistent(const SpecialHeader& header) {
    if (header.Cells.size() != size_t(header.Columns()) * size_t(header.Rows()))
        std::abort();
    std::vector<int> owners(header.Cells.size(), 0);
    for (const S_Thead& cell : header.Cells) {
        if (cell.rowspan < 1 || cell.colspan < 1)
            continue;
        // A span running past the last column or row aborts here, before it could index owners out
        // of range.
        if (cell.idcol + cell.colspan > header.Columns() ||
            cell.idrow + cell.rowspan > header.Rows())
            std::abort();
        for (int r = cell.idrow; r < cell.idrow + cell.rowspan; ++r) {
            for (int c = cell.idcol; c < cell.idcol + cell.colspan; ++c)
                ++owners[size_t(r) * size_t(header.Columns()) + size_t(c)];
        }
    }
    // A zero means a position no cell prints. Two or more means overlapping cells.
    for (int owner : owners) {
        if (owner != 1)
            std::abort();
    }
}

// Each call builds a fresh default header over five 50-wide columns and one period, so every pass
// starts from the same layout.
SpecialHeader TableHeader(bool numbering) {
    ReportTable table;
    table.Periods = 1;
    for (int c = 0; c < 5; ++c)
        table.Columns.push_back({"c" + std::to_string(c), 50, {}, 0, {"", "", ""}});
    table.Ids.NumberingShown = numbering;
    SpecialHeader header;
    BuildDefaultHeader(header, table, {}, {1, 2});
    return header;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path =
        WriteFuzzFile("header.ini", std::string_view(reinterpret_cast<const char*>(data), size));
    for (bool numbering : {false, true}) {
        SpecialHeader header = TableHeader(numbering);
        LoadHeader(header, path, {3, 1});
        CheckConsistent(header);
        // data[0] % 7 - 1 lies in -1..5, so negative and out-of-range rows and columns reach
        // SpawnCells and DeleteRow. For example, data[0] = 13 gives a = 5.
        const int a = size > 0 ? data[0] % 7 - 1 : 0;
        const int b = size > 1 ? data[1] % 7 - 1 : 2;
        SpawnCells(header, {a, b, b + 1, a + 2}, true);
        CheckConsistent(header);
        DeleteRow(header, b);
        CheckConsistent(header);
        HideNumberingCells(header);
        CheckConsistent(header);
        for (const S_Thead& cell : header.Cells)
            HeaderCellWidth(header, cell.idcol, cell.idrow);
    }
    return 0;
}
