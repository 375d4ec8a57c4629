// The entry of kintavo-hooked.exe, the test build of the recorder: the
// shipped program's main sequence with the end-to-end scenarios' hooks
// around it (the heap limit of the KINTAVO_TEST_HEAP_* variables, the hook
// window). kintavo.exe's own entry knows none of them.
#include "platform/loop/application_entry.h"
#include "platform/loop/framework.h"
#include "tests/hooked/clicks_taken.h"
#include "tests/hooked/heap_limit.h"
#include "tests/hooked/hook_window.h"
#include "tests/hooked/recorder_hooks.h"
#include "ui/main_sequence.h"

int JApplicationEntry(JInstanceHandle instance, JInstanceHandle previousInstance, const char* commandLine,
                      int showCommand) {
    JStartFramework(instance, previousInstance, commandLine, showCommand, ApplyTestHeapLimit);
    // The hooks run from the event loop's passes, after the main sequence has
    // built what they read.
    InstallTestHooks();
    MainSequence();
    EndTestHooks();
    EndCountingClicks();
    JEndFramework();
    return 0;
}
