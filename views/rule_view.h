// JRuleView: a single or double line across the longer side of its
// rectangle, for separators and the panel's headings.
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "views/view.h"

enum class JRuleStyle : std::uint16_t { Single = 1, Double = 2 };

struct JRuleRecord {
    JRuleStyle style; // Single at creation
};

// The class; filled by JStartViewToolkit.
extern JViewClass JRuleView;
void JInitRuleViewClass();

// Stores the style; the view keeps its size until the next layout pass.
void JSetRuleStyle(JView* rule, JRuleStyle style);
JRuleStyle JRuleStyleOf(const JView* rule);

// The thickness a 0 in a size request takes: 3 for a single, 5 for a double line.
std::int16_t JRuleDefaultThickness(JRuleStyle style);

// The one-pixel-thick lines of a rule with rectangle `view`, each as a
// rectangle: horizontal from x + 1 to x + width - 1 at the middle (one
// above and one below it for a double line) when wider than high, else the
// same vertically. Returns the count (1 or 2). Calls no platform function.
int JRuleLines(JRect view, JRuleStyle style, JRect lines[2]);
