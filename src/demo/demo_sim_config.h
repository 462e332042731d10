// The simulator configuration that makes velorm-sim answer as the demo world's controller.
#pragma once

#include <string>

#include "demo/demo_flash.h"
#include "demo/demo_reports.h"

// The moment the demo world is written for: its archives end at the hour before it and the
// simulated controller's clock starts at it; a running clock goes on from there, a fixed one
// stands still (so the same readings come back every time).
struct DemoClock {
    TDateTime Time = DemoFlashOptions().FileTime;
    bool Running = false;
};

// The velorm-sim JSON for the controller module: its network, type and factory numbers, its
// clock, the task-queue identifier of its queue, and an hourly archive for every parameter its
// report files assign (one hour missing), and the task area of its task queue (read with the
// configuration database at dbPath).
std::string DemoSimConfigJson(const DemoControllerModule& module, const DemoClock& clock,
                              const std::string& dbPath);
