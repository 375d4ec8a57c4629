// A window stand-in with the toolkit started, a temporary-pool pass around
// every test, and a leaf class that logs its events by the view's name.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fake_view_seam.h"
#include "views/view.h"

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    JWindow* Window() { return AsWindow(&window); }

    // A root stack or box, hidden, at (x, y).
    JView* Root(const JViewClass* viewClass, std::int16_t x = 0, std::int16_t y = 0);

    // A leaf of the logging class inside `parent`, sized and named.
    JView* Leaf(JView* parent, std::int16_t width, std::int16_t height, const char* name = "leaf");

    // Ends the current pass and opens the next (temporaries released).
    void EndPass();

    FakeWindow window;
};

// Everything the logging leaves received, e.g. "a down 16 5 6", "b entered".
std::vector<std::string>& LeafLog();

// The logging leaf class; a test may replace its operations on a copy.
const JViewClass& LeafClass();
