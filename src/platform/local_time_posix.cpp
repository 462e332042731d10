// Local calendar time by the C library's reentrant call.
#include "platform/date_time.h"

bool LocalTimeOf(std::time_t t, std::tm& local) {
    return localtime_r(&t, &local) != nullptr;
}
