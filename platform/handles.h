// Platform handles as the portable code may hold them: the same types as the
// Windows headers declare, so app/ can pass them on without <windows.h>.
#pragma once

struct HINSTANCE__;
struct HWND__;

using JInstanceHandle = HINSTANCE__*;
using JWindowHandle = HWND__*;
