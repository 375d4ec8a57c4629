// JTextField: a platform edit control, subclassed so that the framework
// handles the keys (Return, Tab and Escape end editing), the Ctrl+Alt menu
// shortcuts and the Edit menu while the field is being edited; the control
// keeps the standard editing keys (Ctrl+A, C, X and V, the arrows, Home
// and End, with Shift) and takes the characters as the platform typed them.
#include <windows.h>

#include <cstring>

#include "core/edit_menu.h"
#include "core/memory.h"
#include "core/text.h"
#include "platform/controls/control_classes.h"
#include "platform/controls/controls.h"
#include "platform/controls/native_control.h"
#include "platform/graphics/text_drawing.h"
#include "platform/input/input_routing.h"
#include "platform/input/modifier_keys.h"
#include "platform/input/routing_hooks.h"
#include "platform/loop/framework.h"
#include "platform/loop/wide_text.h"
#include "platform/menus/menu_commands.h"
#include "platform/windows/desktop.h"
#include "platform/windows/window.h"
#include "views/control_sizes.h"
#include "views/text_layout.h"
#include "views/view_seam.h"

JViewClass JTextField;

namespace {

struct TextFieldRecord {
    JNativeControl native;
    char* text; // lines separated by line feeds
    std::uint8_t multiLine;
    std::int16_t value; // the owner's
    std::uint8_t painted;
    std::uint8_t focusPending;
    JBeginEditCallback beginEdit;
    JEndEditCallback endEdit;
    JFieldResizeCallback resize;
};

// At most one field is edited at a time.
struct Editing {
    bool active = false;
    JView* field = nullptr;
} editing;

TextFieldRecord* Record(const JView* view) { return static_cast<TextFieldRecord*>(view->privateData); }

HWND HandleOf(const JView* view) { return Record(view)->native.handle; }

// The control's text without its carriage returns, in UTF-8 as every
// text of the framework.
void ReadText(JView* view) {
    TextFieldRecord* record = Record(view);
    HWND handle = record->native.handle;
    if (!handle) return;
    int length = GetWindowTextLengthW(handle);
    auto* wide = static_cast<wchar_t*>(JAlloc((length + 2) * static_cast<int>(sizeof(wchar_t))));
    GetWindowTextW(handle, wide, length + 1);
    char* text = JUtf8DupFromWide(wide);
    JFree(wide);
    char* out = text;
    for (const char* in = text; *in; ++in)
        if (*in != '\r') *out++ = *in;
    *out = 0;
    JStrFree(record->text);
    record->text = text;
}

JViewSize NeededSize(JView* view) {
    TextFieldRecord* record = Record(view);
    JMakeControlCurrent(view);
    JViewSize text = record->multiLine ? JMeasureText(record->text, JJustification::Left, JWrapMode::Lines, 32767)
                                       : JControlTextSize(view, record->text);
    return JTextFieldNeededSize(text, JNewShell(), JViewDpi(view));
}

void CheckSize(JView* view) {
    TextFieldRecord* record = Record(view);
    JViewSize needed = NeededSize(view);
    if (JTextFieldWantsResize(view->width, needed.width, JViewDpi(view)) && record->resize)
        record->resize(view, needed.width, view->height);
}

void UpdateEditMenu(JView* view) {
    DWORD start = 0, end = 0;
    SendMessageA(HandleOf(view), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    std::uint16_t items = start < end ? kEditCut | kEditCopy : 0;
    if (IsClipboardFormatAvailable(CF_TEXT)) items |= kEditPaste;
    JSetEditItems(items);
}

// The Edit menu's items while the field is the edit target.
void EditCommand(void* userData, std::uint16_t code) {
    auto* view = static_cast<JView*>(userData);
    UINT message = code == kEditCut ? WM_CUT : code == kEditCopy ? WM_COPY : code == kEditPaste ? WM_PASTE : 0;
    if (!message || !HandleOf(view)) return;
    SendMessageA(HandleOf(view), message, 0, 0);
    ReadText(view);
    CheckSize(view);
    UpdateEditMenu(view);
}

// While a field is edited, a menu command other than Cut, Copy and Paste ends
// the editing first.
void EndEditingBeforeCommand(JWindow*, JMenuItem* item) {
    if (!JIsEditItem(item)) JEndTextEditing();
}

void BeginEditing(JView* view) {
    if (editing.active && editing.field == view) return;
    if (editing.active) JEndTextEditing();
    editing = {true, view};
    JEditTarget target{EditCommand, view};
    JSetEditTarget(&target, nullptr);
    JSetEditItems(0);
    UpdateEditMenu(view);
    JSetWindowHandler(view->window, JWindowEvent::menuCommand, EndEditingBeforeCommand);
    // Paste follows what the clipboard holds, whoever changes it.
    AddClipboardFormatListener(HandleOf(view));
    JMakeControlCurrent(view);
    if (JBeginEditCallback begin = Record(view)->beginEdit) begin(view);
}

void EndEditing(const JKeyEvent* event) {
    if (!editing.active) return;
    JView* field = editing.field;
    editing = {};
    JWindow* modal = JModalWindow();
    if (modal && modal->handle)
        SetFocus(modal->handle);
    else if (const JDesktop* desktop = JTheDesktop())
        SetFocus(desktop->mainWindow);
    JSetEditItems(0);
    JSetEditTarget(nullptr, nullptr);
    if (HandleOf(field)) RemoveClipboardFormatListener(HandleOf(field));
    JSetWindowHandler(field->window, JWindowEvent::menuCommand, JDefaultHandler(JWindowEvent::menuCommand));
    if (JEndEditCallback end = Record(field)->endEdit) end(field, event);
}

void Insert(HWND handle, const char* text) {
    SendMessageA(handle, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
}

// The keys the framework takes from the control: the Ctrl+Alt menu
// shortcuts, and Tab, Escape and Return, which end editing (Return makes a
// new line in a multi-line field). Characters come as typed (WM_CHAR).
void HandleKey(JView* view, WPARAM key, LPARAM data) {
    JKeyEvent events[2];
    int count = JTranslateKey(static_cast<std::uint32_t>(key), static_cast<std::uint32_t>(data), events);
    bool ctrlAlt = count == 1 && (events[0].modifiers & kModifierCtrl) && (events[0].modifiers & kModifierAlt);
    if (ctrlAlt) {
        JMenuShortcut(events[0]);
        return;
    }
    for (int i = 0; i < count; ++i) {
        const JKeyEvent& event = events[i];
        if (event.character == kKeyTab || event.character == kKeyEscape) {
            EndEditing(&event);
            return;
        }
        if (event.character == kKeyReturn) {
            if (!Record(view)->multiLine) {
                EndEditing(&event);
                return;
            }
            Insert(HandleOf(view), "\r\n");
        }
    }
}

// Keys the platform's control handles itself: deleting, and moving the
// caret or, with Shift, the end of the selection.
bool DeletingKey(WPARAM key) { return key == VK_BACK || key == VK_CLEAR || key == VK_DELETE; }

bool MovingKey(WPARAM key) {
    return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN || key == VK_HOME || key == VK_END ||
           key == VK_PRIOR || key == VK_NEXT;
}

bool Held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// Ctrl with A, C, X or V (Alt up): select all, copy, cut, paste. True when
// the key was one of them; `textChanged` tells whether the text changed.
bool EditingCommand(HWND handle, WPARAM key, bool* textChanged) {
    if (!Held(VK_CONTROL) || Held(VK_MENU)) return false;
    switch (key) {
    case 'A': SendMessageA(handle, EM_SETSEL, 0, -1); return true;
    case 'C': SendMessageA(handle, WM_COPY, 0, 0); return true;
    case 'X': SendMessageA(handle, WM_CUT, 0, 0); break;
    case 'V': SendMessageA(handle, WM_PASTE, 0, 0); break;
    default: return false;
    }
    *textChanged = true;
    return true;
}

// A character as the platform translated it, dead keys and keyboard
// layouts included. Ctrl+Alt keys were menu shortcuts at key down.
bool TypedCharacter(WPARAM character) {
    return character >= 32 && character != kKeyDelete && !(Held(VK_CONTROL) && Held(VK_MENU));
}

LRESULT CALLBACK FieldProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    JView* view = JViewOfControl(handle);
    if (!view) return 0;
    TextFieldRecord* record = Record(view);
    bool textChanged = false, selectionChanged = false;
    LRESULT result = 0;
    switch (message) {
    case WM_SETFOCUS:
        record->focusPending = 0;
        result = JCallPlatformProcedure(&record->native, handle, message, wParam, lParam);
        BeginEditing(view);
        return result;
    case WM_KILLFOCUS:
        JEndTextEditing();
        return JCallPlatformProcedure(&record->native, handle, message, wParam, lParam);
    case WM_PAINT:
        record->painted = 1;
        if (record->focusPending) SetFocus(handle);
        return JCallPlatformProcedure(&record->native, handle, message, wParam, lParam);
    case WM_KEYDOWN:
        if (DeletingKey(wParam)) {
            result = JCallPlatformProcedure(&record->native, handle, message, wParam, lParam);
            textChanged = true;
        } else if (MovingKey(wParam)) {
            result = JCallPlatformProcedure(&record->native, handle, message, wParam, lParam);
            selectionChanged = true;
        } else if (EditingCommand(handle, wParam, &textChanged)) {
            selectionChanged = true;
        } else {
            HandleKey(view, wParam, lParam);
            textChanged = true;
        }
        break;
    case WM_CHAR:
        if (wParam == VK_BACK) {
            result = JCallPlatformProcedure(&record->native, handle, message, wParam, lParam);
        } else if (TypedCharacter(wParam)) {
            const char text[2] = {static_cast<char>(wParam), 0};
            Insert(handle, text);
            textChanged = true;
        }
        break;
    case WM_CLIPBOARDUPDATE:
        if (editing.active && editing.field == view) UpdateEditMenu(view);
        return 0;
    case WM_SYSKEYDOWN: {
        JKeyEvent events[2];
        int count = JTranslateKey(static_cast<std::uint32_t>(wParam), static_cast<std::uint32_t>(lParam), events);
        if (count == 1 && (events[0].modifiers & kModifierCtrl) && (events[0].modifiers & kModifierAlt)) {
            JMenuShortcut(events[0]);
            return 0;
        }
        // Alt+F4 and the other window keys: the platform's (it closes the window).
        return JCallPlatformProcedure(&record->native, handle, message, wParam, lParam);
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (!editing.active && JActiveWindow() != view->window) JSelectWindow(view->window);
        result = JCallPlatformProcedure(&record->native, handle, message, wParam, lParam);
        selectionChanged = true;
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        result = JCallPlatformProcedure(&record->native, handle, message, wParam, lParam);
        selectionChanged = true;
        break;
    default: return JCallPlatformProcedure(&record->native, handle, message, wParam, lParam);
    }
    if (view->flags & kViewDisposing) return result;
    if (textChanged) {
        ReadText(view);
        CheckSize(view);
    }
    if ((textChanged || selectionChanged) && editing.active && editing.field == view) UpdateEditMenu(view);
    return result;
}

void SetFormattingRect(JView* view) {
    TextFieldRecord* record = Record(view);
    if (!record->native.handle) return;
    RECT rect{0, 0, record->multiLine ? view->width : 32767, record->multiLine ? 32767 : view->height};
    SendMessageA(record->native.handle, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&rect));
}

void SetSize(JView* view, std::int16_t width, std::int16_t height) {
    JViewSize needed = NeededSize(view);
    JNativeResize(view, width ? width : needed.width, height ? height : needed.height);
    SetFormattingRect(view);
}

void Init(JView* view) {
    auto* record = static_cast<TextFieldRecord*>(JAlloc(sizeof(TextFieldRecord)));
    *record = {{}, JStrDup(""), 0, 0, 0, 0, nullptr, nullptr, nullptr};
    view->privateData = record;
    JCreateNativeControl(view, &record->native, "edit", WS_BORDER | ES_MULTILINE, FieldProcedure);
}

void Dispose(JView* view) {
    if (editing.active && editing.field == view) EndEditing(nullptr);
    TextFieldRecord* record = Record(view);
    JDestroyNativeControl(view, &record->native);
    JStrFree(record->text);
    JFree(record);
}

} // namespace

void JInitTextFieldClass() {
    JTextField = JBaseViewClass();
    JTextField.init = Init;
    JTextField.dispose = Dispose;
    JTextField.setStyle = JNativeSetStyle;
    JTextField.setSize = SetSize;
    JTextField.setPosition = JNativeSetPosition;
    JTextField.show = JNativeShow;
    JTextField.hide = JNativeHide;
    JTextField.enable = JNativeEnable;
    JTextField.disable = JNativeDisable;
    JTextField.nativeHandle = JNativeHandle;
    JTextField.nativeProcedure = JNativePlatformProcedure;
}

void JEndFieldEditing(const JKeyEvent* event) { EndEditing(event); }

void JSetTextFieldText(JView* field, const char* text) {
    TextFieldRecord* record = Record(field);
    JStrFree(record->text);
    record->text = JStrDup(text ? text : "");
    JSetPlatformText(record->native.handle, record->text);
    JInvalidateView(field);
}

const char* JTextFieldText(JView* field) {
    ReadText(field);
    return Record(field)->text;
}

void JSelectTextFieldAll(JView* field) {
    TextFieldRecord* record = Record(field);
    if (editing.active && editing.field == field) return;
    if (!record->native.handle) return;
    if (record->painted)
        SetFocus(record->native.handle);
    else
        record->focusPending = 1;
    SendMessageA(record->native.handle, EM_SETSEL, 0, -1);
    if (editing.active && editing.field == field) UpdateEditMenu(field);
}

void JSetTextFieldMultiLine(JView* field, bool multiLine) {
    Record(field)->multiLine = multiLine ? 1 : 0;
    SetFormattingRect(field);
}

void JSetTextFieldEditCallbacks(JView* field, JBeginEditCallback begin, JEndEditCallback end) {
    Record(field)->beginEdit = begin;
    Record(field)->endEdit = end;
}

void JSetTextFieldResizeCallback(JView* field, JFieldResizeCallback resize) { Record(field)->resize = resize; }

void JSetTextFieldValue(JView* field, std::int16_t value) { Record(field)->value = value; }

std::int16_t JTextFieldValue(const JView* field) { return Record(field)->value; }

JView* JEditedTextField() { return editing.active ? editing.field : nullptr; }
