// The demo world as the link window sees it: the shell's paths pointing at its database,
// report forms and modules, a scratch LastDir, and scripted answers to questions.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/demo_world.h"
#include "platform/prompts.h"
#include "support/temp_dir.h"

class LinkWindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Every file under dir, as paths relative to dir, sorted.
    static std::vector<std::string> Tree(const std::string& dir);
    // The demo module directory with a trailing delimiter.
    std::string DemoModuleDir() const;

    TempDir dir_;
    DemoWorld world_;
    std::string lastDir_;
    ScriptedPrompts prompts_;
    ScopedPrompts scopedPrompts_{prompts_};
};
