// Each control file fills its class; JStartControls calls them in order.
#pragma once

void JInitPushButtonClass();
void JInitToggleClasses();
void JInitIconViewClass();
void JInitLabelViewClass();
void JInitTextViewClass();
