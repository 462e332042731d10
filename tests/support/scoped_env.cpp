// An environment variable set for one scope; TZ changes take effect at once.
#include "support/scoped_env.h"

#include "platform/environment.h"

ScopedEnv::ScopedEnv(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)), previous_(EnvironmentValue(name_)) {
    SetEnvironmentValue(name_, value);
}

ScopedEnv::~ScopedEnv() {
    SetEnvironmentValue(name_, previous_);
}
