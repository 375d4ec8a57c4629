#include "app/document_commands.h"

#include "platform/event_loop.h"

void QuitCommand(void*) { JStopEventLoop(); }
