// The pop-up menu's record, shared by the closed control and its open menu.
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "core/timers.h"
#include "views/item_adapter.h"
#include "views/text_layout.h"
#include "views/view.h"

struct JWindow;
using JPopupAction = void (*)(JView* popup, std::int16_t index);

struct JPopupRecord {
    std::uint16_t itemCount = 0;
    void** items = nullptr;
    std::int16_t maxItemWidth = 0, maxItemHeight = 0;
    std::int16_t listHeight = 1;
    std::int16_t arrowWidth = 0;
    std::int16_t* itemWidths = nullptr;
    std::int16_t selected = 0;
    JPoint arrow[3] = {};
    JJustification justification = JJustification::Left;
    JItemAdapter adapter{};
    JPopupAction action = nullptr;
    std::int16_t* tops = nullptr; // itemCount + 1 row tops from 1, one pixel between rows
    // While the menu is open.
    JWindow* menu = nullptr;
    bool scrolls = false;
    std::int16_t scroll = 0;
    int highlighted = 0;
    JTimerTask* scrollTask = nullptr;
};

JPopupRecord* JPopupOf(const JView* view);

// The mouseDown of the class: opens the menu under the press.
void JOpenPopupMenu(JView* view, std::uint16_t buttons, std::int16_t x, std::int16_t y);
// Closes the open menu, if any, without picking.
void JClosePopupMenu(JView* view);
