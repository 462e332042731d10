// libxlsxwriter, loaded when a workbook is first written.
#pragma once

#include <xlsxwriter.h>

#include <string>

// The functions of libxlsxwriter the workbook export calls. The library and the cryptography
// library it depends on are loaded by the first export instead of at every start of the
// programs, where resolving their symbols took almost half of the start-up.
struct XlsxLibrary {
    decltype(&::workbook_new_opt) workbook_new_opt = nullptr;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet = nullptr;
    decltype(&::workbook_add_format) workbook_add_format = nullptr;
    decltype(&::workbook_close) workbook_close = nullptr;
    decltype(&::worksheet_write_string) worksheet_write_string = nullptr;
    decltype(&::worksheet_write_number) worksheet_write_number = nullptr;
    decltype(&::worksheet_write_blank) worksheet_write_blank = nullptr;
    decltype(&::worksheet_set_column) worksheet_set_column = nullptr;
    decltype(&::format_set_num_format) format_set_num_format = nullptr;
    decltype(&::format_set_bold) format_set_bold = nullptr;
    decltype(&::lxw_strerror) lxw_strerror = nullptr;
};

// The library, loaded by the first call; nullptr with the reason in error when it cannot be
// loaded or lacks one of the functions.
const XlsxLibrary* LoadXlsxLibrary(std::string& error);
