// The controls of the view toolkit that the platform runs (push buttons,
// text fields, scroll bars) and the small ones the framework draws itself
// (check boxes, radio buttons, icon views). Each is a view class; the
// functions below take a view of the class they name.
#pragma once

#include <cstdint>

#include "platform/input/key_event.h"
#include "views/view.h"

struct JWindow;

// The classes; filled by JStartControls.
extern JViewClass JPushButton;
extern JViewClass JTextField;
extern JViewClass JScrollBar;
extern JViewClass JCheckBox;
extern JViewClass JRadioButton;
extern JViewClass JIconView;

// Fills the classes of these controls and of the standard controls
// (platform/controls/standard_controls.h); framework start.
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

// Text fields. Lines are separated by line feeds. A field is edited from
// the moment it gets the focus until Tab, Escape, Return in a single-line
// field, the loss of the focus or most framework commands; meanwhile the
// Edit menu's Cut, Copy and Paste go to it.
using JBeginEditCallback = void (*)(JView* field);
// The key event that ended editing, or null.
using JEndEditCallback = void (*)(JView* field, const JKeyEvent* event);
using JFieldResizeCallback = void (*)(JView* field, std::int16_t width, std::int16_t height);
void JSetTextFieldText(JView* field, const char* text);
// The text read back from the control, owned by the field.
const char* JTextFieldText(JView* field);
// Gives the field the focus (once it has been painted) and selects all of
// its text; nothing when it is being edited.
void JSelectTextFieldAll(JView* field);
void JSetTextFieldMultiLine(JView* field, bool multiLine);
void JSetTextFieldEditCallbacks(JView* field, JBeginEditCallback begin, JEndEditCallback end);
// Called with the width the text needs when the field's width falls outside
// that width to 20 more after a change of the text.
void JSetTextFieldResizeCallback(JView* field, JFieldResizeCallback resize);
// A 16-bit value the field's owner keeps with it.
void JSetTextFieldValue(JView* field, std::int16_t value);
std::int16_t JTextFieldValue(const JView* field);
// The field being edited, or null.
JView* JEditedTextField();

// Scroll bars. Each handler gets the bar, the part (0 line, 1 page, 2 end,
// 3 thumb) and the amount (-1 or +1, or the thumb's position).
using JScrollHandler = int (*)(JView* bar, std::int16_t part, std::int16_t amount);
// A negative maximum counts as 0; a position above it is lowered.
void JSetScrollBarMaximum(JView* bar, std::int16_t maximum);
// Clamped into 0 to the maximum.
void JSetScrollBarPosition(JView* bar, std::int16_t position);
std::int16_t JScrollBarPosition(const JView* bar);
std::int16_t JScrollBarMaximum(const JView* bar);
void JSetScrollBarHandlers(JView* bar, JScrollHandler line, JScrollHandler page, JScrollHandler end,
                           JScrollHandler thumb);
