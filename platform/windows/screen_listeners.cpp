// The screen listeners: notified last added first.
#include "platform/windows/screen_listeners.h"

#include "platform/windows/pair_list.h"

namespace {

// Keeps the listeners as one list of function and user data pairs, walked by index.
JPairList<JScreenListener> screenListeners;

} // namespace

void JAddScreenListener(JScreenListener function, void* userData) { screenListeners.Add(function, userData); }

void JRemoveScreenListener(JScreenListener function, void* userData) { screenListeners.Remove(function, userData); }

void JNotifyScreenListeners(JScreenChange code) {
    for (int i = screenListeners.count - 1; i >= 0; --i) {
        // A listener may remove pairs while it runs, so the index is checked against the current
        // count before each call.
        if (i < screenListeners.count) screenListeners.pairs[i].function(code, screenListeners.pairs[i].userData);
    }
}
