// The steps of a controller reading that the view window's flow and the quick save share:
// the link settings, the module's address, the controller's facts and the link table source.
#pragma once

#include <string>

#include "comm/link/configuration.h"
#include "output/table/build_table.h"

// The module's network number: Common/Setn of the module link file (hexadecimal), low byte.
int ModuleAddress(const std::string& linkFile);

// What a reading learns from the controller before building the table.
struct ControllerFacts {
    double ClockDifference = 0;  // computer clock − controller clock
    int ReportHour = 0;          // F023h
    int ReportDay = 0;           // F022h
    std::string QueueId;         // F028h as the controller gives it
};

// Reads the clock, F023h, F022h and F028h over the open link; the exchange's code of the
// first failure (message holds its text), 0 when all were read.
int ReadControllerFacts(int address, ControllerFacts& facts, std::string& message);

// The table source of a build over the link with what was read from the controller.
TableSource LinkTableSource(int address, const ControllerFacts& facts);
