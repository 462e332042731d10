// A demo world prepared for reading task queues from the simulator: the Quorin template
// refers to F028h and F029h (so task names are read), and a Quorin queue with named tasks,
// a text and references in two timer groups serves as the controller's queue.
#pragma once

#include <string>

#include "demo/demo_world.h"
#include "model/algorithms/spis_alg.h"
#include "support/temp_dir.h"

inline constexpr int kNamedModule = 0x0B12;

class QueueWorld {
  public:
    QueueWorld();
    bool Ready() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    const DemoWorld& World() const { return world_; }
    const std::string& Db() const { return world_.dbDirectory; }
    // The Quorin controller's queue (.tsk) and the demo controller module's (07A1).
    const std::string& NamedQueue() const { return namedQueue_; }
    std::string DemoQueue() const;
    // A velorm-sim module at network number 5 serving the queue file.
    std::string SimJson(const std::string& queueFile, const std::string& extra = "") const;
    TSpisAlg Library;
    TempDir Dir;

  private:
    DemoWorld world_;
    std::string namedQueue_;
    std::string error_;
};
