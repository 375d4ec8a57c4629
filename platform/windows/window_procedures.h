// The window procedures the platform delivers every message to; exported by
// name from the program.
#pragma once

#include <windows.h>

extern "C" __declspec(dllexport) LRESULT CALLBACK J__MainWindow(HWND window, UINT message, WPARAM wParam,
                                                                 LPARAM lParam);
extern "C" __declspec(dllexport) LRESULT CALLBACK J__ChildWindow(HWND window, UINT message, WPARAM wParam,
                                                                  LPARAM lParam);
