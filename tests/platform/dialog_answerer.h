// Answers a platform dialog from a thread of its own, as the user would
// while the dialog's modal loop holds the test's thread.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

class DialogAnswerer {
  public:
    // The first dialog titled `title` that comes up within `timeoutMs`:
    // `inspect`, when given, looks at it first, then `button` is pressed.
    DialogAnswerer(const char* title, int button, std::function<void(HWND)> inspect = {}, DWORD timeoutMs = 10000);
    ~DialogAnswerer();
    DialogAnswerer(const DialogAnswerer&) = delete;
    DialogAnswerer& operator=(const DialogAnswerer&) = delete;

    // Whether the dialog came up (waits for the answer first).
    bool Seen();

  private:
    void Join();

    std::string title_;
    std::thread thread_;
    std::atomic<bool> seen_{false};
};
