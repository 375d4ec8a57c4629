#include "platform/files/message_box.h"

#include <windows.h>

#include "platform/loop/wide_text.h"

namespace {

UINT IconStyle(JMessageIcon icon) {
    switch (icon) {
    case JMessageIcon::Stop: return MB_ICONSTOP;
    case JMessageIcon::Question: return MB_ICONQUESTION;
    case JMessageIcon::Caution: return MB_ICONWARNING;
    }
    return 0;
}

UINT ButtonStyle(JMessageButtons buttons) {
    switch (buttons) {
    case JMessageButtons::Ok: return MB_OK;
    case JMessageButtons::YesNo: return MB_YESNO | MB_DEFBUTTON1;
    case JMessageButtons::YesNoDefaultNo: return MB_YESNO | MB_DEFBUTTON2;
    }
    return MB_OK;
}

} // namespace

// A box without an owner hands the activation back to no window in
// particular when it closes; the window that was active gets it back, so
// the keyboard goes on reaching the program.
bool JMessageBox(const char* title, const char* text, JMessageIcon icon, JMessageButtons buttons) {
    HWND active = GetActiveWindow();
    // The wide form: the texts name files, whatever their characters.
    int answer = MessageBoxW(nullptr, JWideText(text).get(), JWideText(title).get(),
                             IconStyle(icon) | ButtonStyle(buttons) | MB_TASKMODAL);
    if (active && IsWindow(active)) {
        SetForegroundWindow(active);
        SetActiveWindow(active);
    }
    return answer == IDOK || answer == IDYES;
}
