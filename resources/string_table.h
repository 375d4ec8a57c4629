// The program's string resources built into native programs, from the same
// definitions as the Windows string table.
#pragma once

#include <span>

struct JStringResource {
    unsigned id;
    const char* text;
};

// Every resource in ascending number order.
std::span<const JStringResource> JBuiltinStrings();

// The text of resource `id`, or null when there is none.
const char* JBuiltinString(unsigned id);
