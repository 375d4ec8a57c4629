// The handler slots: their signatures, the defaults and the calls.
#include "platform/windows/window_handlers.h"

#include "platform/graphics/graphics_port.h"

namespace {

constexpr JHandlerShape kShapes[kWindowEventCount] = {
    JHandlerShape::Plain,      // draw
    JHandlerShape::Mouse,      // mouseDown
    JHandlerShape::Mouse,      // mouseUp
    JHandlerShape::MenuCommand, // menuCommand
    JHandlerShape::Numbers,    // mouseMoved
    JHandlerShape::Key,        // keyDown
    JHandlerShape::Key,        // keyUp
    JHandlerShape::CloseQuery, // closeQuery
    JHandlerShape::Plain,      // closing
    JHandlerShape::Plain,      // resized
    JHandlerShape::Plain,      // activated
    JHandlerShape::Plain,      // deactivated
    JHandlerShape::Plain,      // mouseEntered
    JHandlerShape::Plain,      // mouseLeft
    JHandlerShape::Numbers,    // hScrollLine
    JHandlerShape::Numbers,    // hScrollPage
    JHandlerShape::Numbers,    // hScrollEnd
    JHandlerShape::Numbers,    // hScrollThumb
    JHandlerShape::Numbers,    // vScrollLine
    JHandlerShape::Numbers,    // vScrollPage
    JHandlerShape::Numbers,    // vScrollEnd
    JHandlerShape::Numbers,    // vScrollThumb
};

void IgnorePlain(JWindow*) {}
void IgnoreMouse(JWindow*, std::uint16_t, std::int16_t, std::int16_t) {}
void IgnoreMenuCommand(JWindow*, JMenuItem*) {}
void IgnoreNumbers(JWindow*, std::int16_t, std::int16_t) {}
void IgnoreKey(JWindow*, const JKeyEvent&, std::int16_t, std::int16_t) {}

const JWindowHandler& Slot(const JWindow* window, JWindowEvent kind) {
    return window->handlers[static_cast<int>(kind)];
}

} // namespace

JHandlerShape JHandlerShapeOf(JWindowEvent kind) { return kShapes[static_cast<int>(kind)]; }

JWindowHandler JDefaultHandler(JWindowEvent kind) {
    switch (JHandlerShapeOf(kind)) {
    case JHandlerShape::Plain: return IgnorePlain;
    case JHandlerShape::Mouse: return IgnoreMouse;
    case JHandlerShape::MenuCommand: return IgnoreMenuCommand;
    case JHandlerShape::Numbers: return IgnoreNumbers;
    case JHandlerShape::Key: return IgnoreKey;
    case JHandlerShape::CloseQuery: break;
    }
    return JDefaultCloseQuery;
}

std::uint8_t JDefaultCloseQuery(JWindow*) { return 1; }

void JSetWindowHandler(JWindow* window, JWindowEvent kind, JWindowHandler handler) {
    if (handler.shape != JHandlerShapeOf(kind)) return;
    window->handlers[static_cast<int>(kind)] = handler;
}

void JCallWindowHandler(JWindow* window, JWindowEvent kind) {
    JMakeWindowPortCurrent(window);
    Slot(window, kind).plain(window);
}

void JCallMouseHandler(JWindow* window, JWindowEvent kind, std::uint16_t buttons, std::int16_t x, std::int16_t y) {
    JMakeWindowPortCurrent(window);
    Slot(window, kind).mouse(window, buttons, x, y);
}

void JCallMovedHandler(JWindow* window, std::int16_t x, std::int16_t y) {
    JMakeWindowPortCurrent(window);
    Slot(window, JWindowEvent::mouseMoved).numbers(window, x, y);
}

void JCallKeyHandler(JWindow* window, JWindowEvent kind, const JKeyEvent& event, std::int16_t x, std::int16_t y) {
    Slot(window, kind).key(window, event, x, y);
}

std::uint8_t JCallCloseQuery(JWindow* window) {
    JMakeWindowPortCurrent(window);
    return Slot(window, JWindowEvent::closeQuery).closeQuery(window);
}

void JCallScrollHandler(JWindow* window, JWindowEvent kind, std::int16_t part, std::int16_t amount) {
    JMakeWindowPortCurrent(window);
    Slot(window, kind).numbers(window, part, amount);
}

void JCallMenuCommandHandler(JWindow* window, JMenuItem* item) {
    JMakeWindowPortCurrent(window);
    Slot(window, JWindowEvent::menuCommand).menuCommand(window, item);
}
