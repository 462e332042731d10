// Running part of a test in another working directory.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

// Changes the working directory while it lives and goes back to the previous one.
class ScopedWorkingDir {
  public:
    explicit ScopedWorkingDir(const std::string& dir) : previous_(getcwd(nullptr, 0)) {
        EXPECT_EQ(chdir(dir.c_str()), 0);
    }
    ~ScopedWorkingDir() {
        EXPECT_EQ(chdir(previous_), 0);
        free(previous_);
    }
    ScopedWorkingDir(const ScopedWorkingDir&) = delete;
    ScopedWorkingDir& operator=(const ScopedWorkingDir&) = delete;

  private:
    char* previous_;
};
