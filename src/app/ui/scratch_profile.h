// The pictures of windows are taken on a scratch copy of the user's profile, so that taking
// them never changes the user's settings, report forms or modules.
#pragma once

#include <string>

// Copies the settings file, the report-forms and modules directories it names and the old
// reports beside the report forms into a new temporary directory, points the copied settings
// at the copies and makes that directory the per-user configuration folder of this run. The
// database is read where it is. Returns the temporary directory ("" with error set when it
// could not be made); the caller removes it at the end.
std::string UseScratchProfile(std::string& error);
