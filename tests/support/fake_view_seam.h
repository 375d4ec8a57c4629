// A view seam that records what the toolkit asks of windows, ports and the
// input routing, with a fixed-width font: every character is size / 2
// pixels wide, ascent 9, descent 3, leading 2 (line height 14).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "views/view_seam.h"

// Stands for a framework window; the toolkit never looks inside one.
struct FakeWindow {
    bool shown = true;
    std::vector<JView*> roots;
};

JWindow* AsWindow(FakeWindow* window);

struct DrawnText {
    std::int16_t x, y;
    std::string text;
    std::string face;
    std::int16_t size;
    bool dimmed;
};

struct FakeViewSeam {
    std::vector<JRect> invalidated;
    // What reached the windows and the routing, e.g. "window down 16 5 5",
    // "key down 0 a 5 5" (the hit-test flag, character and position), "forget".
    std::vector<std::string> events;
    JView* focus = nullptr;
    int openClips = 0; // narrowed and not yet restored or released
    int releasedClips = 0; // released without being restored
    std::vector<JRect> clips; // every rectangle the clip was narrowed to
    bool painting = false; // meetsUpdateRegion answers true only while painting
    JRect updateRegion{-32768, -32768, 32767, 32767};
    std::vector<JRect> frames;
    std::vector<DrawnText> drawn;
    std::string face = "MS Sans Serif";
    std::int16_t size = 12;
    std::int16_t dpi = 96; // every window's
};

// The fake in force, fresh for every test of the native test binary.
FakeViewSeam& FakeViews();

// Installs a fresh FakeViewSeam.
void InstallFakeViewSeam();
