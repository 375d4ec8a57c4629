// The framework's platform window classes: JChildWindow, the extra classes
// of strings 102 and 103, and JMainWindow.
#include <windows.h>

#include "core/format.h"
#include "core/memory.h"
#include "core/scan.h"
#include "core/strings.h"
#include "core/text.h"
#include "platform/loop/framework.h"
#include "platform/loop/wide_text.h"
#include "platform/windows/desktop.h"
#include "platform/windows/window_internal.h"
#include "platform/windows/window_procedures.h"

namespace {

constexpr const char* kChildWindowClass = "JChildWindow";

// The extra classes: icon numbers first to last, one name and background
// choice per index, and one cursor memo per class with the plain class's
// cell before them.
struct ExtraClasses {
    int first = 0, last = -1;
    char** names = nullptr;
    bool* erases = nullptr;
    std::int16_t* memos = nullptr; // last - first + 2 cells
};

ExtraClasses extra;
std::int16_t plainMemo = 0; // before the classes are set up

// The program's icon, else the system application icon.
HICON ProgramIcon(HINSTANCE instance) {
    if (HICON icon = LoadIconA(instance, MAKEINTRESOURCEA(ResourceNumber(JIcon::Program)))) return icon;
    return LoadIconA(nullptr, IDI_APPLICATION);
}

// The classes are wide ones, so that titles and texts reach the window
// whole, whatever their characters.
void RegisterChildClass(HINSTANCE instance, const char* name, HICON icon, bool erases) {
    const JWideText wideName(name);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = J__ChildWindow;
    windowClass.cbWndExtra = 4; // the JWindow pointer
    windowClass.hInstance = instance;
    windowClass.hIcon = icon;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = erases ? reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1) : nullptr;
    windowClass.lpszClassName = wideName.get();
    RegisterClassW(&windowClass);
}

void ReadExtraClassRange() {
    char text[81];
    JLoadResourceText(ResourceNumber(JResourceString::ExtraClassRange), sizeof text, text, "200 200");
    std::int32_t first = 0, last = -1;
    if (!JScan(text, "%d% %d%", &first, &last) || last < first) first = 0, last = -1;
    extra.first = first;
    extra.last = last;
}

} // namespace

void JRegisterWindowClasses(JInstanceHandle instance) {
    RegisterChildClass(instance, kChildWindowClass, nullptr, true);
    ReadExtraClassRange();
    char digits[81];
    JLoadResourceText(ResourceNumber(JResourceString::ExtraClassErasing), sizeof digits, digits, "");
    int count = extra.last - extra.first + 1;
    extra.names = static_cast<char**>(JAlloc(count > 0 ? count * static_cast<int>(sizeof(char*)) : 1));
    extra.erases = static_cast<bool*>(JAlloc(count > 0 ? count : 1));
    extra.memos = static_cast<std::int16_t*>(JAlloc((count + 1) * static_cast<int>(sizeof(std::int16_t))));
    extra.memos[0] = plainMemo;
    int digitCount = JStrLength(digits);
    for (int i = 0; i < count; ++i) {
        extra.memos[i + 1] = 0;
        int digit = i < digitCount ? digits[i] - '0' : 0;
        // An odd digit: no background erase, so what lies beneath stays.
        extra.erases[i] = digit % 2 == 0;
        extra.names[i] = JFormat("JChildWindow-%d%", i);
        int iconNumber = extra.first + i + (JNewShell() ? 10 : 0);
        RegisterChildClass(instance, extra.names[i], LoadIconA(instance, MAKEINTRESOURCEA(iconNumber)),
                           extra.erases[i]);
    }

    const JWideText mainName(kMainWindowClass);
    WNDCLASSW mainClass{};
    mainClass.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    mainClass.lpfnWndProc = J__MainWindow;
    mainClass.cbWndExtra = 4; // the JWindow pointer slot; 0 for the main window
    mainClass.hInstance = instance;
    mainClass.hIcon = ProgramIcon(instance);
    mainClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    mainClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    mainClass.lpszClassName = mainName.get();
    RegisterClassW(&mainClass);
}

JWindowClassInfo JChildWindowClass() {
    return {kChildWindowClass, extra.memos ? &extra.memos[0] : &plainMemo, true};
}

bool JExtraWindowClass(int number, JWindowClassInfo* info) {
    if (!extra.names || number < extra.first || number > extra.last) return false;
    int index = number - extra.first;
    *info = {extra.names[index], &extra.memos[index + 1], extra.erases[index]};
    return true;
}

bool JClassErasesBackground(HWND window) {
    return GetClassLongA(window, GCL_HBRBACKGROUND) != 0;
}
