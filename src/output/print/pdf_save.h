// Saving the blank as a PDF file under the directory and file name of the report options.
#pragma once

#include <string>

#include "output/print/print_state.h"
#include "platform/prompts.h"

struct PdfSaveResult {
    bool Written = false;
    bool NoName = false;  // nothing was tried: the file name is empty
    std::string Path;     // the full target path, once it is known
    std::string Error;    // why nothing was written; "" for an empty name or a refused overwrite
};

// The target is RepO.PdfDir (created with its parents; the working directory when empty, and the
// result names the full path then too) and
// RepO.PdfFileName, with ".pdf" appended unless the name ends in exactly ".pdf". Nothing is
// written for an empty name, a name that is not one file name, or when the user does not
// confirm replacing an existing file. The blank is prepared and written atomically, so a failed
// export leaves nothing under the target. Saving the options and the header afterwards is the
// caller's part.
PdfSaveResult ExportPdf(const PrintState& state, Prompts& prompts);

// The status line after a save: "Сохранено: <path>", the error (its reason after ": "), a
// note that the file name is missing, or "" when the user kept an existing file.
std::string PdfSaveStatus(const PdfSaveResult& result);
