#include "ui/document_alerts.h"

#include "core/strings.h"
#include "platform/controls/alert.h"

bool CautionAlert(const char* message) {
    return JAlert(nullptr, AppText(Text::WarningTitle), ResourceNumber(AlertPicture::Caution), message,
                  AppText(Text::Yes), AppText(Text::No)) == 1;
}

void StopAlert(const char* message) {
    JAlert(nullptr, nullptr, ResourceNumber(AlertPicture::Stop), message, AppText(Text::Ok), nullptr);
}

LeftSpoolAnswer AskAboutLeftSpool(void*, const LeftSpool& left, const char* message) {
    constexpr int picture = ResourceNumber(AlertPicture::Caution);
    if (left.finding == SpoolFinding::Recoverable)
        return JAlert(nullptr, nullptr, picture, message, AppText(Text::Recover), AppText(Text::Discard)) == 1
                   ? LeftSpoolAnswer::Recover
                   : LeftSpoolAnswer::Discard;
    return JAlert(nullptr, nullptr, picture, message, AppText(Text::Delete), AppText(Text::Keep)) == 1
               ? LeftSpoolAnswer::Discard
               : LeftSpoolAnswer::Keep;
}
