// The platform's message boxes: modal to the task, without an owner window.
// The file dialogs tell the user about typed names with them.
#pragma once

#include <cstdint>

enum class JMessageIcon : std::uint8_t { Stop, Question, Caution };

enum class JMessageButtons : std::uint8_t {
    Ok,
    YesNo,        // Yes is the default
    YesNoDefaultNo,
};

// Shows `text` under `title` and waits; true when OK or Yes was pressed.
bool JMessageBox(const char* title, const char* text, JMessageIcon icon, JMessageButtons buttons);
