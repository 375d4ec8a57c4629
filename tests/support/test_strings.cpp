/*
 * Builds a table from an included list of strings and searches it linearly by id; the first match
 * wins.
 */
#include "tests/support/test_strings.h"

#include <iterator>

namespace {

struct TestStringResource {
    unsigned id;
    const char* text;
};

// The name is dropped, as lookup needs only the id.
#define KINTAVO_STRING(id, name, text) {id, text},
constexpr TestStringResource kTestStrings[] = {
#include "tests/support/test_strings.inc"
};
#undef KINTAVO_STRING

} // namespace

const char* TestString(unsigned id) {
    for (const TestStringResource& r : kTestStrings)
        if (r.id == id) return r.text;
    return nullptr;
}
