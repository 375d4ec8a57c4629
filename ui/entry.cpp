// The recorder's entry: starts the framework with the four start-up values,
// runs the main sequence and ends the framework. Always exit code 0.
#include "platform/loop/application_entry.h"

#include "platform/loop/framework.h"
#include "ui/main_sequence.h"

int JApplicationEntry(JInstanceHandle instance, JInstanceHandle previousInstance, const char* commandLine,
                      int showCommand) {
    JStartFramework(instance, previousInstance, commandLine, showCommand);
    MainSequence();
    JEndFramework();
    return 0;
}
