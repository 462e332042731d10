// Running part of a test in another working directory.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files.h"

// Changes the working directory while it lives and goes back to the previous one.
class ScopedWorkingDir {
  public:
    explicit ScopedWorkingDir(const std::string& dir) : previous_(std::filesystem::current_path()) {
        std::error_code ec;
        std::filesystem::current_path(Utf8Path(dir), ec);
        EXPECT_FALSE(ec) << ec.message();
    }
    ~ScopedWorkingDir() {
        std::error_code ec;
        std::filesystem::current_path(previous_, ec);
        EXPECT_FALSE(ec) << ec.message();
    }
    ScopedWorkingDir(const ScopedWorkingDir&) = delete;
    ScopedWorkingDir& operator=(const ScopedWorkingDir&) = delete;

  private:
    std::filesystem::path previous_;
};
