// The link window on a fresh demo world: the shell's paths pointing at its database, report
// forms and modules, and the window's report library the demo's.
#pragma once

#include "demo/demo_world.h"
#include "screens/ui/link_window.h"
#include "ui/ui_fixture.h"

class LinkWindowDemoTest : public WindowTest {
  protected:
    void SetUp() override;

    DemoWorld world_;
    TAnastOtch* w_ = nullptr;
};
