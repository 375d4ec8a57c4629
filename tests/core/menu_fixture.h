// Menus built against a binding that records what would reach the platform.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/menus.h"

class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // What reached the binding since the last call, then forgotten:
    // "push <title>", "rebuild", "show" or "show none".
    std::vector<std::string> TakeCalls();

    // A bar of menus with the given titles, each holding one enabled item
    // named after it, made current.
    JMenuBar* CurrentBarOf(std::initializer_list<const char*> titles);

    int livePopups = 0; // pop-ups made and not yet destroyed
    int liveBars = 0;
    std::vector<std::string> calls;
};
