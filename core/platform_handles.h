// Platform handles as the portable code may hold them: the same types as the
// Windows headers declare, so the toolkit and the recorder can pass them on
// without <windows.h>.
#pragma once

struct HINSTANCE__;
struct HWND__;
struct HDC__;
struct HPEN__;
struct HBRUSH__;
struct HFONT__;
struct HBITMAP__;
struct HPALETTE__;
struct HRGN__;

using JInstanceHandle = HINSTANCE__*;
using JWindowHandle = HWND__*;
using JContextHandle = HDC__*;
using JPenHandle = HPEN__*;
using JBrushHandle = HBRUSH__*;
using JFontHandle = HFONT__*;
using JBitmapHandle = HBITMAP__*;
using JPaletteHandle = HPALETTE__*;
using JRegionHandle = HRGN__*;
