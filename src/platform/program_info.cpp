// The running program's version and directory.
#include "platform/program_info.h"

#include "platform/files.h"
#include "program_version.h"

std::string ProgramVersion() {
    return VELORM_VERSION;
}

std::string ProgramDir() {
    return ExtractFilePath(ProgramFile());
}
