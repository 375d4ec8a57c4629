// What the CPU script reads from the loop programs: marker files for the
// measured phase's start and end, and the program's own CPU time.
#pragma once

#include <windows.h>

#include <cstdio>

inline void WriteMark(const char* path, const char* text) {
    if (FILE* f = std::fopen(path, "w")) {
        std::fputs(text, f);
        std::fclose(f);
    }
}

// Kernel and user time of every thread of this process, in seconds.
inline double ProcessCpuSeconds() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto value = [](FILETIME t) { return (double(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 1e7; };
    return value(kernel) + value(user);
}
