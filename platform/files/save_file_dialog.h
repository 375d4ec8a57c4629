// The framework's Save File dialog (with its Create Directory dialog): it
// asks for the name of a file of one type, checking what the user types.
#pragma once

#include "core/file_spec.h"

// Shows the Save File dialog for `type`, modal to the main window, in the
// process's current directory with the type's pattern ("*.gif"). `current`
// is not consulted. A new spec of `type` for the chosen file (its full path
// at most 143 characters), or none when the user cancels. The current
// directory stays where the dialog left it.
JFileSpec* JSaveFileDialog(const JFileSpec* current, JFileType type);
