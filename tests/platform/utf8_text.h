// The tests' texts are UTF-8, as the framework's; the platform's wide
// interfaces take and give UTF-16.
#pragma once

#include <string>

std::wstring WideOf(const std::string& text);
std::string Utf8Of(const wchar_t* text);
