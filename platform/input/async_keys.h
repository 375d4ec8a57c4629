// Keys read from the asynchronous key state: down at the moment of
// reading, whichever program has the focus (under Wine: while a window of
// the program has the X keyboard focus).
#pragma once

#include <cstdint>

enum class JAsyncKey : std::uint8_t { Space, Alt, Ctrl, Shift };

bool JAsyncKeyDown(JAsyncKey key);
