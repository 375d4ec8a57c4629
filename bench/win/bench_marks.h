// Marker files the CPU script waits for: the measured phase's start and end.
#pragma once

#include <cstdio>

inline void WriteMark(const char* path, const char* text) {
    if (FILE* f = std::fopen(path, "w")) {
        std::fputs(text, f);
        std::fclose(f);
    }
}
