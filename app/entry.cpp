/*
 * Runs the program as one straight path, with the framework up throughout the main sequence.
 */
#include "app/entry.h"

#include "app/main_sequence.h"
#include "platform/framework.h"

int KintavoEntry(JInstanceHandle instance, JInstanceHandle previousInstance, const char* commandLine,
                 int showCommand) {
    JStartFramework(instance, previousInstance, commandLine, showCommand);
    MainSequence();
    // Reached only after the event loop inside MainSequence returns.
    JEndFramework();
    return 0;
}
