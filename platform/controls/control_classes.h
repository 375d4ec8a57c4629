// Each control file fills its class; JStartControls calls them in order.
#pragma once

void JInitPushButtonClass();
void JInitToggleClasses();
void JInitIconViewClass();
void JInitLabelViewClass();
void JInitTextViewClass();
void JInitScrollBarClass();
void JInitTextFieldClass();
void JInitPopupViewClass();

struct JKeyEvent;
// Ends the text field editing in progress, handing the end-edit callback the
// key event that ended it (or null).
void JEndFieldEditing(const JKeyEvent* event);
