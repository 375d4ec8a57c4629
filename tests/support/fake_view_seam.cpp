/*
 * Lets view code run with no real window, font or screen behind it. The functions in the installed
 * table answer from one shared FakeViewSeam, which tests set up through FakeViews(), or leave a
 * trace in it to be checked afterwards. Root views are kept in the FakeWindow behind the JWindow
 * pointer instead. Installing wipes the shared state, so tests must make their settings after
 * InstallFakeViewSeam.
 */
#include "tests/support/fake_view_seam.h"

#include <algorithm>
#include <cstring>
#include <deque>

#include "platform/input/key_event.h"


struct JClipSave {
    JRect rect;
};

namespace {

FakeViewSeam fake;
// Face names by address, as the real fonts hand out stable face records.
std::deque<std::string> faces;

// Equal names give the same address, so faces can be compared by pointer. A deque keeps its
// elements in place when it grows; a vector could move them and leave earlier fonts dangling.
const void* FaceOf(const std::string& name) {
    for (const std::string& f : faces)
        if (f == name) return &f;
    faces.push_back(name);
    return &faces.back();
}

// Valid just for pointers made by AsWindow; a real JWindow has another layout.
FakeWindow* Window(JWindow* window) { return reinterpret_cast<FakeWindow*>(window); }

std::string Join(const char* what, long a, long b, long c) {
    return std::string(what) + " " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c);
}

bool Shown(void*, JWindow* window) { return Window(window)->shown; }
void AddRoot(void*, JWindow* window, JView* view) { Window(window)->roots.push_back(view); }
void RemoveRoot(void*, JWindow* window, JView* view) {
    auto& roots = Window(window)->roots;
    roots.erase(std::remove(roots.begin(), roots.end(), view), roots.end());
}
void Invalidate(void*, JWindow*, JRect rect) { fake.invalidated.push_back(rect); }
// Rectangles that merely touch do not meet: a right edge of 10 against a left edge of 10 gives
// false.
bool MeetsUpdate(void*, JRect r) {
    if (!fake.painting) return false;
    JRect u = fake.updateRegion;
    return r.left < u.right && u.left < r.right && r.top < u.bottom && u.top < r.bottom;
}
void WindowDown(void*, JWindow*, std::uint16_t b, std::int16_t x, std::int16_t y) {
    fake.events.push_back(Join("window down", b, x, y));
}
void WindowMoved(void*, JWindow*, std::int16_t x, std::int16_t y) {
    fake.events.push_back("window moved " + std::to_string(x) + " " + std::to_string(y));
}
void WindowUp(void*, JWindow*, std::uint16_t b, std::int16_t x, std::int16_t y) {
    fake.events.push_back(Join("window up", b, x, y));
}
void Forget(void*, JView*) { fake.events.push_back("forget"); }
JView* Focus(void*) { return fake.focus; }
std::string Key(const char* what, bool hitTest, const JKeyEvent& event, std::int16_t x, std::int16_t y) {
    return std::string(what) + (hitTest ? " 1 " : " 0 ") + static_cast<char>(event.character) + " " +
           std::to_string(x) + " " + std::to_string(y);
}
void KeyDown(void*, bool hitTest, const JKeyEvent& event, std::int16_t x, std::int16_t y) {
    fake.events.push_back(Key("key down", hitTest, event, x, y));
}
void KeyUp(void*, bool hitTest, const JKeyEvent& event, std::int16_t x, std::int16_t y) {
    fake.events.push_back(Key("key up", hitTest, event, x, y));
}
JDrawState* DefaultState(void*) { return nullptr; }
void MakeCurrent(void*, JWindow*, JDrawState*) {}
void Frame(void*, JRect rect) { fake.frames.push_back(rect); }
// The caller owns the result and must hand it to Restore or Release exactly once; openClips
// returns to 0 when all are handed back.
JClipSave* Narrow(void*, JRect rect) {
    ++fake.openClips;
    fake.clips.push_back(rect);
    return new JClipSave{rect};
}
void Restore(void*, JClipSave* saved) {
    --fake.openClips;
    delete saved;
}
void Release(void* user, JClipSave* saved) {
    ++fake.releasedClips;
    Restore(user, saved);
}

// The text itself is ignored. Half the size is rounded down first: 5 characters at size 11 are 5 *
// 5 = 25 wide.
JTextMeasure Extent(void*, const char*, int length) {
    auto w = static_cast<std::int16_t>(length * (fake.size / 2));
    return {0, w, 9, 3, w};
}
JLineMetrics Metrics(void*) { return {9, 3, 1, 1}; }
JTextFont Font(void*) { return {FaceOf(fake.face), fake.size}; }
// Reads the face as a string, so the font must come from Font; a null face would crash.
void SetFont(void*, JTextFont font) {
    fake.face = *static_cast<const std::string*>(font.face);
    fake.size = font.size;
}
// The name "Nowhere" plays a missing font: the call fails and the current face stays.
bool SetFace(void*, const char* name, int length) {
    std::string face(name, static_cast<std::size_t>(length));
    if (face == "Nowhere") return false;
    fake.face = face;
    return true;
}
void Draw(void*, std::int16_t x, std::int16_t y, const char* text, int length, bool dimmed) {
    fake.drawn.push_back({x, y, std::string(text, static_cast<std::size_t>(length)), fake.face, fake.size, dimmed});
}

std::int16_t Dpi(void*, JWindow*) { return fake.dpi; }

} // namespace

JWindow* AsWindow(FakeWindow* window) { return reinterpret_cast<JWindow*>(window); }

FakeViewSeam& FakeViews() { return fake; }

// The table is filled by position, and pairs such as Restore and Release share a signature, so
// swapping them would still compile. The face names are kept, so old font pointers stay valid.
void InstallFakeViewSeam() {
    fake = FakeViewSeam{};
    JInstallViewSeam({nullptr, Shown, AddRoot, RemoveRoot, Invalidate, MeetsUpdate, WindowDown, WindowMoved, WindowUp,
                      Forget, Focus, KeyDown, KeyUp, DefaultState, MakeCurrent, Frame, Narrow, Restore, Release,
                      Extent, Metrics, Font, SetFont, SetFace, Draw, Dpi});
}
