// Hooks the end-to-end scenarios call from outside the program for what its
// own controls do once they exist (the panel's Select Area, the Save
// command): a message-only window of class "KintavoTestHooks" takes
// WM_COPYDATA with the hook's number and a text.
#pragma once

using JTestHookFunction = void (*)(const char* text, void* user);

// Hook `number` (1 to 8) runs `function` with the text sent and `user`.
void JSetTestHook(int number, JTestHookFunction function, void* user);

// Destroys the hooks' window (framework end).
void JEndTestHooks();
