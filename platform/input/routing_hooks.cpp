// The installed hooks; empty ones do nothing where they are called.
#include "platform/input/routing_hooks.h"

namespace {

JViewHooks viewHooks{};
JControlHooks controlHooks{};

} // namespace

void JSetViewHooks(const JViewHooks& hooks) { viewHooks = hooks; }
void JSetControlHooks(const JControlHooks& hooks) { controlHooks = hooks; }

const JViewHooks& JViewOperations() { return viewHooks; }

void JEndTextEditing() {
    if (controlHooks.endTextEditing) controlHooks.endTextEditing();
}

const JControlHooks& JControlOperations() { return controlHooks; }
