// Environment variables on Windows: the C runtime's wide copy, which _wgetenv reads, in UTF-8.
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/environment.h"
#include "platform/files.h"

namespace {
std::wstring Wide(const std::string& text) {
    return Utf8Path(text).wstring();
}
}  // namespace

std::optional<std::string> EnvironmentValue(const std::string& name) {
    const wchar_t* value = _wgetenv(Wide(name).c_str());
    if (value == nullptr)
        return std::nullopt;
    const std::u8string utf8 = std::filesystem::path(value).u8string();
    return std::string(utf8.begin(), utf8.end());
}

void SetEnvironmentValue(const std::string& name, const std::optional<std::string>& value) {
    // An empty value removes a variable on Windows.
    _wputenv_s(Wide(name).c_str(), value ? Wide(*value).c_str() : L"");
    _tzset();
}
