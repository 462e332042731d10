// Local calendar time by the Windows C runtime's reentrant call.
#include "platform/date_time.h"

bool LocalTimeOf(std::time_t t, std::tm& local) {
    return localtime_s(&local, &t) == 0;
}
