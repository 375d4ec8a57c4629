// The framework's platform window classes.
#include <windows.h>

#include "platform/desktop.h"
#include "platform/window_procedures.h"

namespace {

// The program's icon 1, else the system application icon.
HICON ProgramIcon(HINSTANCE instance) {
    if (HICON icon = LoadIconA(instance, MAKEINTRESOURCEA(1))) return icon;
    return LoadIconA(nullptr, IDI_APPLICATION);
}

} // namespace

void JRegisterWindowClasses(JInstanceHandle instance) {
    WNDCLASSA mainClass{};
    mainClass.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    mainClass.lpfnWndProc = J__MainWindow;
    mainClass.cbWndExtra = 4; // the JWindow pointer slot; 0 for the main window
    mainClass.hInstance = instance;
    mainClass.hIcon = ProgramIcon(instance);
    mainClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    mainClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    mainClass.lpszClassName = kMainWindowClass;
    RegisterClassA(&mainClass);
}
