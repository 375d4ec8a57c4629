// The control classes are made at framework start, after the toolkit's own.
#include "platform/controls/alert.h"
#include "platform/controls/control_classes.h"
#include "platform/controls/controls.h"
#include "platform/controls/native_control.h"
#include "platform/input/routing_hooks.h"

void JStartControls() {
    JInitPushButtonClass();
    JInitToggleClasses();
    JInitIconViewClass();
    JInitLabelViewClass();
    JInitTextViewClass();
    JInitScrollBarClass();
    JInitTextFieldClass();
    JInitPopupViewClass();
    JStartAlerts();
    JSetControlHooks({[] { JEndFieldEditing(nullptr); }, JControlCommand, JControlScroll});
}
