/*
 * Keeps one static table of callbacks, filled by two setters that each accept only their own kind
 * of slot. Entries are replaced whole, so a new handler never meets the user data of an old one.
 */
#include "core/app_handlers.h"

namespace {

struct AppHandler {
    JDocumentHandler document;
    JQuitHandler quit;
    void* userData;
};

// Indexed by JAppSlot; slot 0 is not used.
AppHandler table[4] = {};

// The index is not checked here; the setters compare the slot before they call this.
AppHandler& Slot(JAppSlot slot) { return table[static_cast<int>(slot)]; }

} // namespace

void JSetAppHandler(JAppSlot slot, JDocumentHandler handler, void* userData) {
    if (slot != JAppSlot::Open && slot != JAppSlot::Print) return;
    Slot(slot) = {handler, nullptr, userData};
}

void JSetAppHandler(JAppSlot slot, JQuitHandler handler, void* userData) {
    if (slot != JAppSlot::Quit) return;
    Slot(slot) = {nullptr, handler, userData};
}

void JClearAppHandlers() {
    for (AppHandler& entry : table) entry = {};
}

bool JCallQuitHandler() {
    const AppHandler& quit = Slot(JAppSlot::Quit);
    if (!quit.quit) return true;
    quit.quit(quit.userData);
    return false;
}
