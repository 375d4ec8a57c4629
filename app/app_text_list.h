// Application texts gathered into an array, as the panel's pop-ups take
// their entries.
#pragma once

#include <cstdint>

// An array of `count` application texts (AppText) for the text numbers
// given; a number of -1 gives no text (null). The texts are borrowed; the
// array lives until the next call, which releases it, so each pop-up takes
// its entries when it is created.
const char* const* AppTextList(int count, const std::int16_t* numbers);
