// The demo world's report library: two ready module entries in two groups, each with one
// report form, taken from the demo module's own files.
#pragma once

#include <string>

#include "demo/demo_reports.h"

// Writes <libraryDir>/Moduls/Теплоснабжение/Котельная/<module> with the hourly form as library
// report 1, and <libraryDir>/Moduls/Горячее водоснабжение/ЦТП/<module> with the daily form as
// library report 2; the descriptors go to <libraryDir>/Reports and the index is written. The
// entries' task queues carry their own names. False with error set when something cannot be
// written.
bool WriteDemoLibrary(const std::string& libraryDir, const DemoReportsWritten& reports,
                      std::string& error);
