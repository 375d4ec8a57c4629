// The window the end-to-end scenarios reach the hooked test build through:
// a message-only window of class "KintavoTestHooks" takes WM_COPYDATA with
// the hook's number and a text. Only kintavo-hooked.exe carries it.
#pragma once

using TestHookFunction = void (*)(const char* text, void* user);

// Hook `number` (1 to 8) runs `function` with the text sent and `user`.
void SetTestHook(int number, TestHookFunction function, void* user);

// Destroys the hooks' window.
void EndTestHooks();
