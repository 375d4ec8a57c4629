// Application texts gathered into an array, as the panel's pop-ups take
// their entries.
#pragma once

#include <span>

#include "resources/resource_names.h"

// Stands in a list for an entry of no text.
inline constexpr Text kNoText = static_cast<Text>(0);

// An array of the application texts (AppText) of `texts`; kNoText gives no
// text (null). The texts are borrowed; the array lives until the next call,
// which releases it, so each pop-up takes its entries when it is created.
const char* const* AppTextList(std::span<const Text> texts);
