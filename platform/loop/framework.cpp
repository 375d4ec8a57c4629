// Framework start and end.
#include "platform/loop/framework.h"

#include <windows.h>

#include "core/app_handlers.h"
#include "core/file_spec.h"
#include "core/timers.h"
#include "platform/controls/controls.h"
#include "platform/graphics/graphics_port.h"
#include "platform/input/input_routing.h"
#include "platform/loop/platform_seam_win.h"
#include "platform/loop/view_seam_win.h"
#include "platform/menus/menus_win.h"
#include "platform/screen/screen_grab.h"
#include "platform/windows/cursor.h"
#include "platform/windows/desktop.h"
#include "platform/windows/painting.h"
#include "platform/windows/window_internal.h"
#include "views/view.h"

namespace {

JStartValues startValues{};
bool notYetStarted = true;
bool newShell = false;
bool shuttingDown = false;
// Timer tasks are served with a 1 ms wait resolution while the program runs.
bool timerPeriodSet = false;

bool PlatformIsNewShell() {
    DWORD version = GetVersion();
    bool nt = (version & 0x80000000u) == 0;
    return nt || LOBYTE(LOWORD(version)) > 3;
}

} // namespace

void JStartFramework(JInstanceHandle instance, JInstanceHandle previousInstance, const char* commandLine,
                     int showCommand, JSeamWrap wrapSeam) {
    if (!notYetStarted) return;
    startValues = {instance, previousInstance, commandLine ? commandLine : "", showCommand};
    newShell = PlatformIsNewShell();
    JInstallWindowsSeam();
    if (wrapSeam) wrapSeam();
    JSetLongFileNames(newShell);
    JLoadFileTypes();
    timerPeriodSet = timeBeginPeriod(1) == TIMERR_NOERROR;
    if (!previousInstance) JRegisterWindowClasses(instance);
    JInitTasks();
    JResetInputRouting();
    JInitUpdateRegion();
    JInitWindowList();
    JCreateDesktop(instance, showCommand);
    JStartGraphics();
    JStartWindowsMenus();
    JStartViewToolkit();
    JInstallWindowsViewSeam();
    JStartControls();
    JClearAppHandlers();
    notYetStarted = false;
}

void JEndFramework() {
    shuttingDown = true;
    JDestroyAllWindows();
    JEndWindowsMenus();
    JReleaseScreenGrab();
    JEndGraphics();
    JRestoreCursorVisibility();
    JDeleteUpdateRegion();
    if (timerPeriodSet) timeEndPeriod(1);
    timerPeriodSet = false;
}

const JStartValues& JStartupValues() { return startValues; }

bool JNewShell() { return newShell; }

bool JShuttingDown() { return shuttingDown; }
