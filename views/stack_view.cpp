// JStackView: the class operations and the setters.
#include "views/stack_view.h"

#include "core/memory.h"
#include "core/pointer_array.h"

JViewClass JStackView;

namespace {

// The content rectangle follows from the stack's own rectangle and its frame, so this must run
// after a change to either.
void ResetContentRect(JView* stack) { JResetGroupContent(stack, JStackOf(stack)->framed != 0); }

void ComputeNaturalSize(JView* stack) {
    JStackRecord* s = JStackOf(stack);
    JViewSize natural = JStackNaturalSize(stack);
    s->naturalWidth = natural.width;
    s->naturalHeight = natural.height;
}

// Moves each child whose place changed, with its own setPosition.
void Arrange(JView* stack) {
    JStackRecord* s = JStackOf(stack);
    JStackPlacer placer = JBeginStackPlacement(stack);
    // Each child is passed to the placer, even one that stays put, because the next position
    // depends on its length. Only children whose position differs get a setPosition call.
    for (std::uint16_t i = 0; i < s->group.childCount; ++i) {
        JView* child = s->group.children[i];
        JPoint p = JNextStackPosition(stack, &placer, child, i + 1 == s->group.childCount);
        if (p.x != child->x || p.y != child->y) child->viewClass->setPosition(child, p.x, p.y);
    }
}

// The natural size comes first because Arrange derives the extra space from it. The stack's own
// size is left alone, so children are redistributed within the room it already has.
void Rearrange(JView* stack) {
    ComputeNaturalSize(stack);
    Arrange(stack);
}

void Init(JView* stack) {
    auto* s = static_cast<JStackRecord*>(JAlloc(sizeof(JStackRecord)));
    *s = JStackRecord{JViewGroup{0, nullptr, nullptr, JViewRect(stack), nullptr, stack},
                      JStackOrientation::Row,
                      0,
                      1,
                      JStackAlignment::Centre,
                      1,
                      2,
                      16,
                      16};
    // Must precede ResetContentRect, which reads the frame flag through this pointer.
    stack->privateData = s;
    ResetContentRect(stack);
}

void SetSize(JView* stack, std::int16_t width, std::int16_t height) {
    JStackRecord* s = JStackOf(stack);
    // An empty stack has nothing to arrange, so the base operation handles the size.
    if (s->group.childCount == 0) {
        JBaseSetViewSize(stack, width, height);
        ResetContentRect(stack);
        return;
    }
    ComputeNaturalSize(stack);
    auto w = width ? width : s->naturalWidth;
    auto h = height ? height : s->naturalHeight;
    bool changes = w != stack->width || h != stack->height;
    // A request below the natural size can leave children cut off or overlapping the edge, and a
    // framed stack's outline moves with its size; both need the whole stack redrawn. For an
    // unframed stack that has enough room, moving the children is enough.
    bool redraw = (width && width < s->naturalWidth) || (height && height < s->naturalHeight) ||
                  (changes && s->framed);
    if (redraw) JInvalidateView(stack);
    stack->width = w;
    stack->height = h;
    if (redraw) JInvalidateView(stack);
    // Both this and Arrange read the width and height just stored, so they come last.
    ResetContentRect(stack);
    Arrange(stack);
}

void SetPosition(JView* stack, std::int16_t x, std::int16_t y) {
    JBaseSetViewPosition(stack, x, y);
    ResetContentRect(stack);
    // Child positions include the stack's own x and y, so moving the stack means moving each child
    // too.
    if (JStackOf(stack)->group.childCount) Arrange(stack);
}

void ChildAdded(JView* stack, JView* child) {
    JStackRecord* s = JStackOf(stack);
    JPtrAppend(&s->group.childCount, &s->group.children, child);
    // The child is appended first so that the natural size includes it. Passing the current size
    // keeps it, except that a zero width or height takes the natural value.
    stack->viewClass->setSize(stack, stack->width, stack->height);
}

void ChildRemoved(JView* stack, JView* child) {
    JRemoveGroupChild(&JStackOf(stack)->group, child);
    // The stack does not shrink; the room the child leaves becomes extra space for the others.
    Rearrange(stack);
}

void ChildSizeRequest(JView* stack, JView* child, std::int16_t width, std::int16_t height) {
    // The child gets the size it asks for without a check against the stack's room. Its neighbours
    // then move to suit, while the stack stays the same size.
    child->viewClass->setSize(child, width, height);
    Rearrange(stack);
}

// The numbers are an index along the axis: the child moves in the order.
void ChildPositionRequest(JView* stack, JView* child, std::int16_t x, std::int16_t y) {
    JStackRecord* s = JStackOf(stack);
    JViewGroup& g = s->group;
    std::uint16_t from = JPtrIndex(&g.childCount, &g.children, child);
    if (from == JNotFound) return;
    std::int32_t to = s->orientation == JStackOrientation::Row ? x : y;
    if (to < 0) to = 0;
    // Positions past the end mean the last place: with four children, a request of 9 becomes 3.
    if (to >= g.childCount) to = g.childCount - 1;
    JPtrRemoveAt(&g.childCount, &g.children, from);
    // The index applies to the list after the removal, so it is the child's final place: moving A
    // to 2 in A B C D gives B C A D. Order does not affect the natural size, so Arrange alone is
    // enough.
    JPtrInsert(&g.childCount, &g.children, static_cast<std::uint16_t>(to), child);
    Arrange(stack);
}

} // namespace

void JInitStackViewClass() {
    JStackView = JBaseViewClass();
    // The group's operations go in after the base copy, which would erase them, and before the
    // stack's own, which take precedence.
    JSetGroupOperations(&JStackView);
    JStackView.init = Init;
    JStackView.dispose = JDisposeGroup;
    JStackView.draw = [](JView* stack) { JDrawGroup(stack, JStackOf(stack)->framed != 0); };
    JStackView.setSize = SetSize;
    JStackView.setPosition = SetPosition;
    JStackView.childAdded = ChildAdded;
    JStackView.childRemoved = ChildRemoved;
    JStackView.childSizeRequest = ChildSizeRequest;
    JStackView.childPositionRequest = ChildPositionRequest;
}

void JSetStackSpacing(JView* stack, std::int16_t pixels) {
    JStackOf(stack)->spacing = pixels;
    Rearrange(stack);
}

void JSetStackFrame(JView* stack, bool framed) {
    JStackOf(stack)->framed = framed;
    // Rearrange does not touch the content rectangle, so a frame change has to reset it here.
    ResetContentRect(stack);
    Rearrange(stack);
}

void JSetStackOrientation(JView* stack, JStackOrientation orientation) {
    JStackOf(stack)->orientation = orientation;
    // The natural size must be recomputed as well: framed children of 20 by 10 and 30 by 14 with
    // spacing 2 need 56 by 18 as a row but 34 by 30 as a column.
    Rearrange(stack);
}

void JSetStackAlignment(JView* stack, JStackAlignment alignment) {
    JStackOf(stack)->alignment = alignment;
    Rearrange(stack);
}

// Stores both fields before a single pass, so children are not moved through an intermediate
// layout.
void JSetStackLayout(JView* stack, JStackOrientation orientation, JStackAlignment alignment) {
    JStackRecord* s = JStackOf(stack);
    s->orientation = orientation;
    s->alignment = alignment;
    Rearrange(stack);
}

void JSetStackPacked(JView* stack, bool packed) {
    JStackOf(stack)->packed = packed;
    Rearrange(stack);
}

void JSetStackSpread(JView* stack, bool spread) {
    JStackOf(stack)->spread = spread;
    Rearrange(stack);
}

JViewSize JStackContentSize(const JView* stack) {
    std::int16_t frame = JStackOf(stack)->framed ? 4 : 0;
    return {static_cast<std::int16_t>(stack->width - frame), static_cast<std::int16_t>(stack->height - frame)};
}

JView* JStackChild(const JView* stack, std::uint16_t index) {
    const JViewGroup& g = JStackOf(stack)->group;
    return index < g.childCount ? g.children[index] : nullptr;
}
