// JStackView: lines its children up in a row or a column, with spacing, an
// optional frame, alignment across the axis and the extra space handed out
// along it. The stack keeps its own size; callers fit it after a change.
#pragma once

#include <cstdint>

#include "views/view.h"
#include "views/view_group.h"

enum class JStackOrientation : std::uint8_t { Column = 0, Row = 1 };
enum class JStackAlignment : std::uint16_t { Start = 1, Centre = 2, End = 3 };

struct JStackRecord {
    JViewGroup group;
    JStackOrientation orientation; // Row at creation
    std::uint8_t packed; // 1: no extra space is handed out; 0 at creation
    // 1: extra space in n + 1 equal gaps; 0: in the n - 1 gaps between the
    // children, the first at the start and the last at the end. 1 at creation.
    std::uint8_t spread;
    JStackAlignment alignment; // Centre at creation
    std::uint8_t framed; // 1: an outline, children 2 pixels inside; 1 at creation
    // Between neighbours, in pixels at 96 dpi; 2 at creation. At another dpi
    // the gaps are the scaled spacing rounded where they end, so that a
    // column of them grows by the scaled total, not by a rounded gap each.
    std::int16_t spacing;
    std::int16_t naturalWidth, naturalHeight; // as last computed
};

// The class; filled by JStartViewToolkit.
extern JViewClass JStackView;
void JInitStackViewClass();

JStackRecord* JStackOf(const JView* stack);

// Each stores the field(s) and arranges the children again.
void JSetStackSpacing(JView* stack, std::int16_t pixels);
void JSetStackFrame(JView* stack, bool framed);
void JSetStackOrientation(JView* stack, JStackOrientation orientation);
void JSetStackAlignment(JView* stack, JStackAlignment alignment);
void JSetStackLayout(JView* stack, JStackOrientation orientation, JStackAlignment alignment);
// Not among the named setters, but the record's packed and spread fields
// are the stack's to arrange by.
void JSetStackPacked(JView* stack, bool packed);
void JSetStackSpread(JView* stack, bool spread);

// The size less 4 in each direction when framed, else the size.
JViewSize JStackContentSize(const JView* stack);

// The child at `index`, or null when the index is not below the count.
JView* JStackChild(const JView* stack, std::uint16_t index);

// The layout arithmetic, which calls no platform function.

// 16 by 16 with no children; else the children along the axis with the
// spacing between them, the largest across it; 4 more each way when framed.
JViewSize JStackNaturalSize(const JView* stack);

// Where the next child goes along the axis, and the extra space per gap.
struct JStackPlacer {
    std::int32_t along;
    std::int32_t extra;
    std::int32_t placed; // children placed so far
};

// The placer for the first child, from the stored natural size.
JStackPlacer JBeginStackPlacement(const JView* stack);

// The position of `child` (the last one when `last`); advances the placer.
JPoint JNextStackPosition(const JView* stack, JStackPlacer* placer, const JView* child, bool last);
