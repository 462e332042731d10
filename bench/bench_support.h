// Pieces the benchmarks share: the process's peak memory and the report files of a plain
// hourly report.
#pragma once

#include <functional>
#include <string>

#include "output/table/report_table.h"

// Peak resident memory of the process so far, in KiB.
long PeakKiB();

// Processor time (user and system) this process has used so far, in seconds.
double ProcessorSeconds();
// Processor time of the children waited for so far, in seconds.
double ChildrenProcessorSeconds();

// Runs work in a child process, so that each part's memory figures are its own and memory
// freed by earlier parts does not lower them; true when work returned true.
bool InChild(const std::function<bool()>& work);

// A descriptor with columns "P1" … (format "%1.3f", sums and averages in turn) and a module
// report file assigning hourly archive parameters firstParam, firstParam + 1, … of the
// given depth to them.
void WriteHourlyReportFiles(const std::string& descriptorPath, const std::string& modulePath,
                            int columns, int firstParam, int depth);

// An hourly report table of rows × series report columns shaped like a heat meter's month:
// a daily cycle per column, one run of three hours without any value, five hours missing in
// one column and one overflow value.
ReportTable MakeHourlyChartTable(int rows, int series);
