// The user-name prompt: a small modal window with a text field, OK and
// Cancel, opened by a click on the panel's user-name label.
#pragma once

// Opens the prompt with the current name (nothing when it is open). OK (or
// Return) stores the entry (an empty one restores the default) and updates
// the panel's label; Cancel (or Escape) keeps the name.
void OpenUserNamePrompt();

// True while the prompt is open.
bool UserNamePromptOpen();

struct JView;
// The prompt's text field and its OK or Cancel button while it is open.
JView* UserNamePromptField();
JView* UserNamePromptButton(bool ok);
