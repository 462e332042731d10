// libxlsxwriter, loaded when a workbook is first written.
#include "output/xlsx/xlsx_library.h"

#include "platform/shared_library.h"

namespace {

// Sets function to the library's symbol of that name; false when there is none.
template <typename Function>
bool Bind(void* library, const char* name, Function& function) {
    // SharedLibrarySymbol returns an untyped pointer; it is cast to the member's exact type, taken
    // from the libxlsxwriter declaration, so each call through the member uses the library's
    // signature.
    function = reinterpret_cast<Function>(SharedLibrarySymbol(library, name));
    return function != nullptr;
}

// Loads the library and binds every function; the reason in error when that fails.
bool Load(XlsxLibrary& x, std::string& error) {
    std::string reason;
    // VELORM_XLSXWRITER_SONAME is a macro naming the library file; reason receives the loader's
    // message.
    void* library = LoadSharedLibrary(VELORM_XLSXWRITER_SONAME, reason);
    if (library == nullptr) {
        error = std::string("cannot load ") + VELORM_XLSXWRITER_SONAME + ": " + reason;
        return false;
    }
    // The && chain stops at the first missing symbol and leaves the later members nullptr. A
    // partly bound struct is never handed out, because LoadXlsxLibrary returns nullptr when Load
    // fails.
    const bool bound = Bind(library, "workbook_new_opt", x.workbook_new_opt) &&
                       Bind(library, "workbook_add_worksheet", x.workbook_add_worksheet) &&
                       Bind(library, "workbook_add_format", x.workbook_add_format) &&
                       Bind(library, "workbook_close", x.workbook_close) &&
                       Bind(library, "worksheet_write_string", x.worksheet_write_string) &&
                       Bind(library, "worksheet_write_number", x.worksheet_write_number) &&
                       Bind(library, "worksheet_write_blank", x.worksheet_write_blank) &&
                       Bind(library, "worksheet_set_column", x.worksheet_set_column) &&
                       Bind(library, "format_set_num_format", x.format_set_num_format) &&
                       Bind(library, "format_set_bold", x.format_set_bold) &&
                       Bind(library, "lxw_strerror", x.lxw_strerror);
    if (!bound)
        error = std::string(VELORM_XLSXWRITER_SONAME) + " lacks a function the export needs";
    return bound;
}

}  // namespace

const XlsxLibrary* LoadXlsxLibrary(std::string& error) {
    // Function-local statics: Load runs once, at the first call, and C++ runs that initialization
    // once even when threads call at the same time. The outcome and its reason are kept, so after
    // a failure every later call returns nullptr with the same reason and nothing is tried again.
    static XlsxLibrary library;
    static std::string failure;
    static const bool loaded = Load(library, failure);
    if (!loaded)
        error = failure;
    return loaded ? &library : nullptr;
}
