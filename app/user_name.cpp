#include "app/user_name.h"

#include "core/platform_seam.h"
#include "core/text.h"

namespace {

constexpr char kDefaultUserName[] = "Anonymous";
constexpr char kSettingName[] = "UserName";
char* userName = nullptr; // owned; null while the default is in force

} // namespace

const char* UserName() { return userName ? userName : kDefaultUserName; }

void SetUserName(const char* name) {
    char* copy = name ? JStrDupN(name, JStrLength(name) < kUserNameLimit ? JStrLength(name) : kUserNameLimit)
                                 : nullptr;
    JStrFree(userName);
    userName = copy;
}

void LoadUserName() {
    const JPlatformSeam& seam = JSeam();
    char stored[kUserNameLimit + 1];
    if (seam.readSetting && seam.readSetting(seam.user, kSettingName, stored, sizeof stored) && stored[0])
        SetUserName(stored);
}

bool ChangeUserName(const char* name) {
    SetUserName(name && name[0] ? name : nullptr);
    const JPlatformSeam& seam = JSeam();
    // The default is stored as an empty entry, so a later change of the
    // default text does not stick to users who never chose a name.
    return seam.writeSetting && seam.writeSetting(seam.user, kSettingName, userName ? userName : "");
}
