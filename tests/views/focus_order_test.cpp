#include "views/focus_order.h"

#include <vector>

#include "tests/views/view_fixture.h"
#include "views/stack_view.h"

namespace {

// A column of a row (a, b, c) above d, with e in a second root: the
// reading order a b c d e. Views named "-" do not take the focus.
class FocusOrder : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        focusable = LeafClass();
        focusable.acceptsFocus = [](JView*) { return true; };
        JView* column = Root(&JStackView);
        JSetStackOrientation(column, JStackOrientation::Column);
        JView* row = JNewView(&JStackView, column);
        a = Focusable(row);
        Leaf(row, 10, 10, "-");
        b = Focusable(row);
        c = Focusable(row);
        d = Focusable(column);
        JView* second = Root(&JStackView, 0, 100);
        e = Focusable(second);
        roots = {column, second};
        JShowView(column);
        JShowView(second);
    }
    JView* Focusable(JView* parent) {
        JView* view = JNewView(&focusable, parent);
        JSetViewSize(view, 10, 10);
        return view;
    }
    JView* Next(const JView* from, bool forward = true) { return JNextFocusView(roots, from, forward); }
    JViewClass focusable{};
    std::vector<JView*> roots;
    JView *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *e = nullptr;
};

TEST_F(FocusOrder, TabGoesInReadingOrderAndRoundAtTheEnds) {
    EXPECT_EQ(Next(nullptr), a);
    EXPECT_EQ(Next(a), b);
    EXPECT_EQ(Next(c), d); // out of the row, down the column
    EXPECT_EQ(Next(d), e); // into the next root
    EXPECT_EQ(Next(e), a);
    EXPECT_EQ(Next(nullptr, false), e);
    EXPECT_EQ(Next(d, false), c);
    EXPECT_EQ(Next(a, false), e);
}

TEST_F(FocusOrder, DisabledAndHiddenViewsAreSkippedButTheCurrentOneMarksThePlace) {
    JDisableView(b);
    JHideView(c);
    EXPECT_FALSE(JCanHoldFocus(b));
    EXPECT_EQ(Next(a), d);
    EXPECT_EQ(Next(d, false), a);
    EXPECT_EQ(Next(b), d); // disabled while it held the focus: Tab goes on from it
    EXPECT_EQ(Next(b, false), a);
}

TEST_F(FocusOrder, AloneTheCurrentViewKeepsTheFocusAndNoneGivesNull) {
    for (JView* view : {a, b, c, e}) JDisableView(view);
    EXPECT_EQ(Next(d), d);
    EXPECT_EQ(Next(d, false), d);
    JDisableView(d);
    EXPECT_EQ(Next(nullptr), nullptr);
    EXPECT_EQ(Next(d), nullptr);
}

} // namespace
