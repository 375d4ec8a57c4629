// The controls of the view toolkit that the platform runs (push buttons) and the small ones the framework draws itself
// (check boxes, radio buttons, icon views). Each is a view class; the
// functions below take a view of the class they name.
#pragma once

#include <cstdint>

#include "platform/key_event.h"
#include "views/view.h"

struct JWindow;

// The classes; filled by JStartControls.
extern JViewClass JPushButton;
extern JViewClass JCheckBox;
extern JViewClass JRadioButton;
extern JViewClass JIconView;

// Fills the classes of these controls and of the standard controls
// (platform/standard_controls.h); framework start.
void JStartControls();

// Push buttons. The action gets the button on every click.
using JButtonAction = void (*)(JView* button);
void JSetPushButtonTitle(JView* button, const char* title);
// The platform's default-button look on or off.
void JSetPushButtonDefault(JView* button, bool isDefault);
void JSetPushButtonAction(JView* button, JButtonAction action);
// Calls the action as a click would, when the button is enabled.
void JPressPushButton(JView* button);

// Check boxes and radio buttons. A release over the view flips the state
// and calls the action with the new one; a release outside changes nothing.
using JToggleAction = void (*)(JView* toggle, bool checked);
void JSetToggleTitle(JView* toggle, const char* title);
// Stores a different state, redraws and calls the action when `callAction`.
void JSetToggleChecked(JView* toggle, bool checked, bool callAction);
bool JToggleChecked(const JView* toggle);
void JSetToggleAction(JView* toggle, JToggleAction action);

// Icon views: the program's picture `number` (its four-bit form, resource
// number + 4000, or the one-bit form, + 2000, when that is missing).
void JSetIconPicture(JView* icon, int number);
