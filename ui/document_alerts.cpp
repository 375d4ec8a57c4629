/*
 * Wraps the framework's modal alert with the recorder's texts and pictures, and turns the number
 * of the pressed button into an answer. Results that match no expected button fall to the cautious
 * side: "No" for the warning, keeping for a spool.
 */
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
    if (left.finding == SpoolFinding::Recoverable) {
        // Closed without an answer, the recording is kept and asked about
        // at the next start: only the Discard button deletes it.
        switch (JAlertButtonsOnly(nullptr, nullptr, picture, message, AppText(Text::Recover), AppText(Text::Discard))) {
        case 1: return LeftSpoolAnswer::Recover;
        case 0: return LeftSpoolAnswer::Discard;
        default: return LeftSpoolAnswer::Keep;
        }
    }
    // Here 1 means Delete, whereas 1 above means Recover, so the two mappings cannot be merged.
    return JAlert(nullptr, nullptr, picture, message, AppText(Text::Delete), AppText(Text::Keep)) == 1
               ? LeftSpoolAnswer::Discard
               : LeftSpoolAnswer::Keep;
}
