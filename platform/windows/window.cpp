// JWindow records: creation with the record bound to its platform window,
// showing, closing, titles, handler slots and the window list.
#include <windows.h>

#include <new>

#include "core/list.h"
#include "core/memory.h"
#include "core/text.h"
#include "platform/graphics/graphics_port.h"
#include "platform/input/input_routing.h"
#include "platform/input/routing_hooks.h"
#include "platform/loop/framework.h"
#include "platform/loop/wide_text.h"
#include "platform/windows/activation.h"
#include "platform/windows/cursor.h"
#include "platform/windows/desktop.h"
#include "platform/windows/window_handlers.h"
#include "platform/windows/window_internal.h"

namespace {

// Creates, shows, finds and closes windows, keeping each JWindow record in step with its platform
// window. JCreateWindow builds the record, binds it to a new platform window and appends it to the
// shared list, which the lookups and JNextWindow walk. The first show request makes the window
// visible, and JCloseWindow takes everything apart in a fixed order before freeing the record. The
// shared windowSystem also carries the record being created and the class chosen for the next
// creation.
JWindowSystem windowSystem;

// The system uses the low four bits of a system command itself, so they are zero here.
constexpr UINT kNextWindowCommand = 0x20; // the relabelled system menu's "Nex&t"

// The tests run in order: a popup flag wins over modal, and both ignore the resizing and minimize
// flags. For a child window, kWindowResizable with kWindowNoMinimize gives a thick frame and a
// maximize box but no minimize box.
DWORD StyleFor(std::uint32_t flags) {
    if (flags & (kWindowPopup | kWindowPopupAlt)) return WS_POPUP | WS_BORDER | WS_CLIPCHILDREN;
    if (flags & kWindowModal) return WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;
    DWORD style = WS_CHILD | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (!(flags & kWindowNoMinimize)) style |= WS_MINIMIZEBOX;
    style |= (flags & kWindowResizable) ? WS_THICKFRAME | WS_MAXIMIZEBOX : WS_BORDER;
    return style;
}

// Close says its key; the task-switch item becomes the next-window command.
// Systems without a task-switch item get the next-window item appended.
void RelabelSystemMenu(HWND handle) {
    // FALSE gives this window its own copy of the menu, so the changes do not reach other windows.
    HMENU menu = GetSystemMenu(handle, FALSE);
    if (!menu) return;
    ModifyMenuA(menu, SC_CLOSE, MF_BYCOMMAND | MF_STRING, SC_CLOSE, "&Close\tCtrl+F4");
    // GetMenuState returns -1 when the menu has no such item.
    if (GetMenuState(menu, SC_TASKLIST, MF_BYCOMMAND) != static_cast<UINT>(-1)) {
        ModifyMenuA(menu, SC_TASKLIST, MF_BYCOMMAND | MF_STRING, kNextWindowCommand, "Nex&t\tCtrl+F6");
    } else {
        AppendMenuA(menu, MF_STRING, kNextWindowCommand, "Nex&t\tCtrl+F6");
    }
    if (IsWindowVisible(handle)) DrawMenuBar(handle);
}

void InitRecord(JWindow* window, JDesktop* desktop, const char* title, std::uint32_t flags) {
    // JAlloc returns raw memory; constructing the record in place runs the member defaults,
    // including the 22 default handlers.
    new (window) JWindow{};
    window->title = JStrDup(title ? title : "");
    window->desktop = desktop;
    window->maxWidth = desktop->geometry.contentWidth;
    window->maxHeight = desktop->geometry.contentHeight;
    JInitSlotTable(&window->controls);
    window->flags = flags;
}

void BringToFront(JWindow* window) {
    // For a popup GetParent returns the owner, whose top child is never the popup itself, so a
    // popup is raised each time.
    if (GetTopWindow(GetParent(window->handle)) != window->handle) BringWindowToTop(window->handle);
}

void Show(JWindow* window, bool inFront) {
    // Only the step from 0 to 1 shows the window; later requests just add to the count.
    if (++window->showCount != 1) return;
    bool modal = window->flags & kWindowModal;
    if (modal) {
        // The earlier modal window is saved before it is replaced, so closing can restore it: if B
        // is shown over A, closing B makes A modal again.
        window->savedModal = JModalWindow();
        JSetModalWindow(window);
        inFront = true;
    }
    // The backdrop is taken while the window is still hidden, before it covers what lies behind
    // it.
    if (!JClassErasesBackground(window->handle)) JGrabBackdrop(window);
    ShowWindow(window->handle, inFront ? SW_SHOWNORMAL : SW_SHOWNOACTIVATE);
    if (inFront) BringToFront(window);
    if (modal) JInvalidateWindow(window);
    JRestoreFocus();
    // Owned by the main window, a window stays above it in the system's
    // order, but under Wine the main window's activation by the focus given
    // back puts it over the other on the screen all the same.
    if (window->flags & kWindowAboveAll)
        SetWindowPos(window->handle, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

} // namespace

JWindowSystem& JWindows() { return windowSystem; }

void JInitWindowList() {
    if (!windowSystem.windows) windowSystem.windows = JNewList();
}

JWindow* JNewWindow(JDesktop* desktop, const char* title, std::uint32_t flags) {
    if (!desktop) desktop = JTheDesktop();
    const JFrameGeometry& main = desktop->geometry;
    // Halves the outer size, so a 1024 by 768 main window gives a content size of 512 by 384; the
    // position (0, 0) lasts only until centring.
    JWindow* window = JCreateWindow(desktop, title, flags, 0, 0, static_cast<std::int16_t>(main.outerWidth / 2),
                                    static_cast<std::int16_t>(main.outerHeight / 2));
    JCentreWindow(window);
    return window;
}

JWindow* JCreateWindow(JDesktop* desktop, const char* title, std::uint32_t flags, std::int16_t left,
                       std::int16_t top, std::int16_t width, std::int16_t height) {
    if (!desktop) desktop = JTheDesktop();
    JInitWindowList();
    auto* window = static_cast<JWindow*>(JAlloc(sizeof(JWindow)));
    InitRecord(window, desktop, title, flags);

    JWindowClassInfo windowClass = JChildWindowClass();
    // The chosen class is taken and cleared before the platform window is created, so it serves
    // one creation only.
    if (windowSystem.pendingClass) windowClass = {windowSystem.pendingClass, windowSystem.pendingMemo, false};
    windowSystem.pendingClass = nullptr;
    windowSystem.pendingMemo = nullptr;

    // CreateWindowExW sends messages before it returns, when the handle is not yet stored in the
    // record; this pointer names the record meanwhile.
    windowSystem.beingCreated = window;
    HWND handle = CreateWindowExW(0, JWideText(windowClass.name).get(), JWideText(window->title).get(),
                                  StyleFor(flags), CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                  desktop->mainWindow, nullptr, desktop->instance, nullptr);
    windowSystem.beingCreated = nullptr;
    window->handle = handle;
    window->cursorMemo = windowClass.cursorMemo;
    if (handle) RelabelSystemMenu(handle);

    // The first pass learns the borders, the second uses them.
    JMoveSizePlatform(window, left, top, width, height, true);
    JMoveSizePlatform(window, left, top, width, height, true);

    // Keeping the node lets JNextWindow step on and JCloseWindow unlink without a search.
    window->listNode = JListAppendNode(windowSystem.windows, window);
    if (JListCount(windowSystem.windows) == 1) JSetCursorShape(JCursorShapeNumber());
    JSetMinSize(window, 0, 0);
    // The cursor belongs to the platform class, so the memo is shared by its windows and the class
    // is changed only when the shape differs.
    if (*window->cursorMemo != JCursorShapeNumber()) {
        SetClassLongA(handle, GCL_HCURSOR, reinterpret_cast<LONG>(JCurrentCursorHandle()));
        *window->cursorMemo = JCursorShapeNumber();
    }
    return window;
}

void JShowWindow(JWindow* window) { Show(window, false); }

void JShowWindowInFront(JWindow* window) { Show(window, true); }

void JSelectWindow(JWindow* window) {
    JEndTextEditing();
    BringToFront(window);
}

void JRequestClose(JWindow* window) {
    // A zero answer stops here, before the closing handler has run.
    if (!JCallCloseQuery(window)) return;
    JCallWindowHandler(window, JWindowEvent::closing);
    JCloseWindow(window);
}

void JCloseWindow(JWindow* window) {
    // Listeners and handlers may ask to close again during the teardown; the flag turns such calls
    // away. Once this function returns, the pointer is no longer valid.
    if (window->flags & kWindowClosing) return;
    window->flags |= kWindowClosing;
    // Listeners run first, while the views, controls and platform window still exist.
    JNotifyListeners(&window->listeners, window);
    if (window->savedModal) {
        JSetModalWindow(window->savedModal);
        window->savedModal = nullptr;
    } else if (JModalWindow() == window) {
        JSetModalWindow(nullptr);
    }
    const JViewHooks& views = JViewOperations();
    while (window->rootViewCount > 0 && views.disposeRootView) {
        std::uint16_t before = window->rootViewCount;
        // Views go from last to first, and each is expected to take itself out of rootViews, which
        // lowers the count.
        views.disposeRootView(window->rootViews[before - 1]);
        if (window->rootViewCount >= before) break; // a view that does not leave would loop forever
    }
    JFree(window->rootViews);
    window->rootViews = nullptr;
    window->rootViewCount = 0;
    JFreeSlotTable(&window->controls);
    JForgetWindow(window);
    // The current port must not go on pointing at a record about to be freed.
    if (JCurrentWindowPort() == window) JMakeDesktopPortCurrent();
    JReleaseBackdrop(window);
    HWND handle = window->handle;
    if (handle) {
        SetWindowLongA(handle, 0, 0);
        DestroyWindow(handle);
    }
    // DestroyWindow sends messages before it returns, so the record stays in the list until then
    // and JWindowOfHandle can still find it.
    if (window->listNode) JListRemoveNode(windowSystem.windows, window->listNode);
    JClearListeners(&window->listeners);
    JStrFree(window->title);
    JFree(window);
    // Activation and focus are settled last, when the closed window can no longer be found through
    // the list.
    JUpdateActivation();
    JRestoreFocus();
}

void JDestroyAllWindows() {
    if (!windowSystem.windows) return;
    for (JListNode* node = windowSystem.windows->first; node; node = node->next) {
        auto* window = static_cast<JWindow*>(node->data);
        // Only the platform window is destroyed here; this loop itself frees no record and unlinks
        // no node.
        if (window->handle) DestroyWindow(window->handle);
    }
}

void JSetWindowTitle(JWindow* window, const char* title) {
    JStrFree(window->title);
    window->title = JStrDup(title ? title : "");
    JSetWindowTextUtf8(window->handle, window->title);
}

void JSelectWindowClass(int number) {
    JWindowClassInfo info;
    // An unknown number leaves any earlier pending choice in place.
    if (!JExtraWindowClass(number, &info)) return;
    windowSystem.pendingClass = info.name;
    windowSystem.pendingMemo = info.cursorMemo;
}

JWindow* JWindowOfHandle(JWindowHandle handle) {
    // Without the null test, a record whose handle is not yet set would match a null handle.
    if (!handle || !windowSystem.windows) return nullptr;
    for (JListNode* node = windowSystem.windows->first; node; node = node->next) {
        auto* window = static_cast<JWindow*>(node->data);
        if (window->handle == handle) return window;
    }
    return nullptr;
}

JWindow* JFrontWindow() {
    const JDesktop* desktop = JTheDesktop();
    if (!desktop) return nullptr;
    // GetTopWindow looks only at children, so popup and modal windows, which are merely owned by
    // the main window, are not found. A top child that has no record gives null.
    return JWindowOfHandle(GetTopWindow(desktop->mainWindow));
}

JWindow* JFirstWindow() {
    if (!windowSystem.windows || !windowSystem.windows->first) return nullptr;
    return static_cast<JWindow*>(windowSystem.windows->first->data);
}

JWindow* JNextWindow(const JWindow* window) {
    // Read the next window before closing this one, because closing frees both node and record.
    JListNode* next = window->listNode ? window->listNode->next : nullptr;
    return next ? static_cast<JWindow*>(next->data) : nullptr;
}

void JAddWindowListener(JWindow* window, JListenerFunction function, void* userData) {
    JAddListener(&window->listeners, function, userData);
}

void JRemoveWindowListener(JWindow* window, JListenerFunction function, void* userData) {
    JRemoveListener(&window->listeners, function, userData);
}

void JSetWindowProperty(JWindow* window, std::uintptr_t key, void* value) {
    // Properties share the store of the close listeners, so JClearListeners drops both when the
    // window closes.
    JSetProperty(&window->listeners, key, value);
}

void* JWindowProperty(const JWindow* window, std::uintptr_t key) { return JProperty(&window->listeners, key); }

bool JHasWindowProperty(const JWindow* window, std::uintptr_t key) { return JHasProperty(&window->listeners, key); }

void* JTakeWindowProperty(JWindow* window, std::uintptr_t key) { return JTakeProperty(&window->listeners, key); }
