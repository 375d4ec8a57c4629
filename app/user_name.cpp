#include "app/user_name.h"

#include "core/text.h"

namespace {

constexpr char kDefaultUserName[] = "Anonymous";
char* userName = nullptr; // owned; null until a name is set

} // namespace

const char* UserName() { return userName ? userName : kDefaultUserName; }

void SetUserName(const char* name) {
    char* copy = name ? JStrDup(name) : nullptr;
    JStrFree(userName);
    userName = copy;
}
