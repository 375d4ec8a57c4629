// String resources that only the test programs carry (the Windows test
// binary links them as a second string table; the fake seam serves them).
#pragma once

// The 300-character text: "000-------010-------...290-------".
constexpr unsigned kLongTestString = 65000;

// The text of test resource `id`, or null when there is none.
const char* TestString(unsigned id);
