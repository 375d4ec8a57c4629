// The control classes are made at framework start, after the toolkit's own.
#include "platform/control_classes.h"
#include "platform/controls.h"
#include "platform/native_control.h"
#include "platform/routing_hooks.h"

void JStartControls() {
    JInitPushButtonClass();
    JInitToggleClasses();
    JInitIconViewClass();
    JInitLabelViewClass();
    JInitTextViewClass();
    JInitScrollBarClass();
    JInitTextFieldClass();
    JInitPopupViewClass();
    JSetControlHooks({[] { JEndFieldEditing(nullptr); }, JControlCommand, JControlScroll});
}
