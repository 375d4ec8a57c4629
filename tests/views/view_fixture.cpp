/*
 * Implements the fixture shared by the view tests. SetUp clears the log, starts the toolkit and
 * opens a temporary pass; TearDown disposes of the roots still in the window and then releases the
 * pass. Logging leaves find their name in userData and append a line to one log for each mouse
 * event.
 */
#include "tests/views/view_fixture.h"

#include "core/memory.h"

namespace {

std::vector<std::string> leafLog;

// The view must have a name in userData, since the pointer is used as a string without a null
// check. A leaf made directly with JNewView needs one before any mouse event.
void Log(JView* v, const std::string& what) { leafLog.push_back(static_cast<const char*>(v->userData) + (" " + what)); }
std::string Numbers(long a, long b) { return std::to_string(a) + " " + std::to_string(b); }

JViewClass MakeLeafClass() {
    // Starts from the base class, so operations not replaced here, such as keyDown, keep their
    // default behaviour.
    JViewClass c = JBaseViewClass();
    c.mouseEntered = [](JView* v) { Log(v, "entered"); };
    c.mouseLeft = [](JView* v) { Log(v, "left"); };
    c.mouseDown = [](JView* v, std::uint16_t b, std::int16_t x, std::int16_t y) {
        Log(v, "down " + std::to_string(b) + " " + Numbers(x, y));
    };
    c.mouseMoved = [](JView* v, std::int16_t x, std::int16_t y) { Log(v, "moved " + Numbers(x, y)); };
    c.mouseUp = [](JView* v, std::uint16_t b, std::int16_t x, std::int16_t y) {
        Log(v, "up " + std::to_string(b) + " " + Numbers(x, y));
    };
    return c;
}

const JViewClass leafClass = MakeLeafClass();

} // namespace

std::vector<std::string>& LeafLog() { return leafLog; }

const JViewClass& LeafClass() { return leafClass; }

void ViewTest::SetUp() {
    // The log is shared by all tests in the process, so lines from an earlier one have to go.
    leafLog.clear();
    JStartViewToolkit();
    JTempMark();
}

void ViewTest::TearDown() {
    while (!window.roots.empty()) JDisposeView(window.roots.back());
    // Comes after the disposals, because a disposed view's memory is held until the pass is
    // released.
    JTempRelease();
}

JView* ViewTest::Root(const JViewClass* viewClass, std::int16_t x, std::int16_t y) {
    return JNewRootView(viewClass, Window(), x, y);
}

JView* ViewTest::Leaf(JView* parent, std::int16_t width, std::int16_t height, const char* name) {
    JView* leaf = JNewView(&leafClass, parent);
    // The pointer is stored, not the characters, so the name has to outlive the leaf. The cast is
    // harmless as Log just reads it.
    leaf->userData = const_cast<char*>(name);
    JSetViewSize(leaf, width, height);
    return leaf;
}

void ViewTest::EndPass() {
    // Releasing and then marking keeps the two balanced, so TearDown still finds one open pass to
    // release.
    JTempRelease();
    JTempMark();
}
