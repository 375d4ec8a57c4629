// JRuleView: the class operations. The lines are drawn as outlines of
// one-pixel-thick rectangles, which the default drawing state strokes as the
// lines themselves.
#include "views/rule_view.h"

#include "core/memory.h"
#include "views/view_seam.h"

JViewClass JRuleView;

namespace {

JRuleRecord* RuleOf(const JView* rule) { return static_cast<JRuleRecord*>(rule->privateData); }

void Init(JView* rule) {
    auto* r = static_cast<JRuleRecord*>(JAlloc(sizeof(JRuleRecord)));
    *r = JRuleRecord{JRuleStyle::Single};
    // The record must be attached before setSize runs, because SetSize reads the style from it to
    // replace the zeros with a thickness.
    rule->privateData = r;
    rule->viewClass->setSize(rule, 0, 0);
}

void Dispose(JView* rule) {
    JFree(rule->privateData);
    rule->privateData = nullptr;
}

void SetSize(JView* rule, std::int16_t width, std::int16_t height) {
    const std::int16_t thickness = JViewScaled(rule, JRuleDefaultThickness(RuleOf(rule)->style));
    std::int16_t w = width ? width : thickness, h = height ? height : thickness;
    if (w == rule->width && h == rule->height) return;
    // Invalidated before and after the change, so that both the old and the new rectangle are
    // redrawn.
    JInvalidateView(rule);
    rule->width = w;
    rule->height = h;
    JInvalidateView(rule);
}

void SetPosition(JView* rule, std::int16_t x, std::int16_t y) {
    if (x == rule->x && y == rule->y) return;
    JInvalidateView(rule);
    rule->x = x;
    rule->y = y;
    JInvalidateView(rule);
}

void Draw(JView* rule) {
    JRect lines[2];
    int count = JRuleLines(JViewRect(rule), RuleOf(rule)->style, lines);
    const JViewSeam& seam = JViews();
    for (int i = 0; i < count; ++i) seam.frameRect(seam.user, lines[i]);
}

} // namespace

void JInitRuleViewClass() {
    // The base class is copied first; copying it later would overwrite the operations set below.
    JRuleView = JBaseViewClass();
    JRuleView.init = Init;
    JRuleView.dispose = Dispose;
    JRuleView.setSize = SetSize;
    JRuleView.setPosition = SetPosition;
    JRuleView.draw = Draw;
}

// Nothing is invalidated here, so a caller that wants the new style on screen at once has to ask
// for the redraw itself.
void JSetRuleStyle(JView* rule, JRuleStyle style) { RuleOf(rule)->style = style; }

JRuleStyle JRuleStyleOf(const JView* rule) { return RuleOf(rule)->style; }

std::int16_t JRuleDefaultThickness(JRuleStyle style) { return style == JRuleStyle::Double ? 5 : 3; }

int JRuleLines(JRect view, JRuleStyle style, JRect lines[2]) {
    const int width = view.right - view.left, height = view.bottom - view.top;
    // A square view counts as vertical.
    const bool across = width > height;
    // Along the rule from its start + 1 to its end - 1, both included.
    const int start = (across ? view.left : view.top) + 1, end = across ? view.right : view.bottom;
    // A double rule from (10, 20) to (110, 25) has its middle at 20 + 5 / 2 = 22, so its lines lie
    // at 21 and 23 and run from 11 to 110, with a blank row left above and below them.
    const int middle = (across ? view.top : view.left) + (across ? height : width) / 2;
    // The second offset is used only for a double line; a single one sits on the middle itself.
    const int offsets[2] = {style == JRuleStyle::Double ? -1 : 0, 1};
    const int count = style == JRuleStyle::Double ? 2 : 1;
    for (int i = 0; i < count; ++i) {
        const int at = middle + offsets[i];
        lines[i] = across ? JRectFromLTRB(start, at, end, at + 1) : JRectFromLTRB(at, start, at + 1, end);
    }
    // Only this many entries of the array have been written, so callers must not read further.
    return count;
}
