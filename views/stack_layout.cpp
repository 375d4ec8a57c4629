// The stack's layout arithmetic: natural size and where each child goes.
// Reads the records only; calls no platform function.
#include "views/stack_view.h"

#include "views/view_seam.h"

namespace {

bool IsRow(const JStackRecord* s) { return s->orientation == JStackOrientation::Row; }

std::int32_t Inset(const JStackRecord* s) { return s->framed ? 2 : 0; }

// Sizes and positions along and across the stack's axis.
std::int32_t Along(const JStackRecord* s, std::int32_t w, std::int32_t h) { return IsRow(s) ? w : h; }
// With this pair the layout is written once for both orientations; only the final results are
// turned back into x and y.
std::int32_t Across(const JStackRecord* s, std::int32_t w, std::int32_t h) { return IsRow(s) ? h : w; }

// The first `gaps` gaps together at the window's dpi.
std::int32_t Gaps(const JView* stack, std::int32_t gaps) { return JViewScaled(stack, JStackOf(stack)->spacing * gaps); }

} // namespace

JStackRecord* JStackOf(const JView* stack) { return static_cast<JStackRecord*>(stack->privateData); }

JViewSize JStackNaturalSize(const JView* stack) {
    const JStackRecord* s = JStackOf(stack);
    const JViewGroup& g = s->group;
    // Returned before the frame is added, so an empty stack is 16 by 16 framed or not.
    if (g.childCount == 0) return {16, 16};
    // The gaps are scaled as one total, as in JNextStackPosition. A framed row of 20 by 10 and 30
    // by 16 with spacing 2 at 96 dpi is 20 + 30 + 2 + 4 = 56 wide and 16 + 4 = 20 high.
    std::int32_t along = Gaps(stack, g.childCount - 1);
    std::int32_t across = 0;
    for (std::uint16_t i = 0; i < g.childCount; ++i) {
        const JView* child = g.children[i];
        along += Along(s, child->width, child->height);
        std::int32_t a = Across(s, child->width, child->height);
        if (a > across) across = a;
    }
    std::int32_t frame = s->framed ? 4 : 0;
    along += frame;
    across += frame;
    auto w = static_cast<std::int16_t>(IsRow(s) ? along : across);
    auto h = static_cast<std::int16_t>(IsRow(s) ? across : along);
    return {w, h};
}

JStackPlacer JBeginStackPlacement(const JView* stack) {
    const JStackRecord* s = JStackOf(stack);
    std::int32_t n = s->group.childCount;
    std::int32_t extra = 0;
    if (!s->packed) {
        // The natural size is read from the record, not computed, so it must be up to date before
        // placement begins.
        std::int32_t d = Along(s, stack->width, stack->height) - Along(s, s->naturalWidth, s->naturalHeight);
        // A stack smaller than its natural size hands out nothing; a negative share would push the
        // children together.
        if (d < 0) d = 0;
        // For 30 spare pixels and two children, spread gives 3 gaps of 10, otherwise the single
        // gap gets 30. The test for n < 2 keeps the divisor from being 0.
        extra = (s->spread || n < 2) ? d / (n + 1) : d / (n - 1);
    }
    std::int32_t along = Along(s, stack->x, stack->y) + Inset(s) + (s->spread ? extra : 0);
    return {along, extra, 0};
}

JPoint JNextStackPosition(const JView* stack, JStackPlacer* placer, const JView* child, bool last) {
    const JStackRecord* s = JStackOf(stack);
    std::int32_t start = Across(s, stack->x, stack->y);
    std::int32_t room = Across(s, stack->width, stack->height);
    std::int32_t size = Across(s, child->width, child->height);
    std::int32_t across = start + Inset(s);
    switch (s->alignment) {
    case JStackAlignment::Start:
        break;
    case JStackAlignment::Centre:
        // Centred in the whole height, without the frame's inset.
        across = start + (room - size) / 2;
        break;
    case JStackAlignment::End:
        across = start + room - size - Inset(s);
        break;
    }
    std::int32_t length = Along(s, child->width, child->height);
    // Measured back from the far edge, so the last child ends flush even when the division left a
    // remainder: 10 pixels over 3 gaps give 3 each, and the last gap takes the odd one.
    if (!s->spread && last)
        placer->along = Along(s, stack->x, stack->y) + Along(s, stack->width, stack->height) - length - Inset(s);
    std::int32_t along = placer->along;
    ++placer->placed;
    // The gap is the difference of two scaled totals, so rounding does not add up along the stack.
    // This relies on placed having just been raised, and on one call per child, in order, with the
    // same placer.
    placer->along += length + Gaps(stack, placer->placed) - Gaps(stack, placer->placed - 1) + placer->extra;
    auto a = static_cast<std::int16_t>(along);
    auto c = static_cast<std::int16_t>(across);
    return IsRow(s) ? JPoint{a, c} : JPoint{c, a};
}
