#include "app/main_sequence.h"

#include "app/document_commands.h"
#include "platform/app_handlers.h"
#include "platform/event_loop.h"

void MainSequence() {


    // No open or print handler: a document named on the command line is ignored.
    JSetAppHandler(JAppSlot::Quit, QuitCommand, nullptr);





    JRunEventLoop();
}
