// The program-wide event pump: empty until the GUI sets it.
#include "platform/event_pump.h"

#include <utility>

namespace {
std::function<void()>& Pump() {
    static std::function<void()> pump;
    return pump;
}
}  // namespace

void ProcessEvents() {
    if (Pump())
        Pump()();
}

std::function<void()> SetEventPump(std::function<void()> pump) {
    return std::exchange(Pump(), std::move(pump));
}
