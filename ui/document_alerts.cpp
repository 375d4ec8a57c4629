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
