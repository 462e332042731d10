// The demo controller module given a second report: the daily form set up for its hourly archives.
#pragma once

#include <string>

#include "demo/demo_world.h"

// The demo controller keeps hourly archives only, so the demo gives its module the hourly form
// alone; a user may still set the daily form up for those hourly archives. Writes that module
// report file (from the flash module's daily one) and returns an error text, empty on success.
std::string SetUpDailyFormForHours(const DemoWorld& world);
