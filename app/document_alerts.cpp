/*
 * Both alerts are one JAlert call each, with button texts looked up by number.
 */
#include "app/document_alerts.h"

#include "core/strings.h"
#include "platform/alert.h"

namespace {

constexpr int kStopPicture = 128;
constexpr int kCautionPicture = 130;

// Application texts.
constexpr std::uint16_t kWarningTitle = 60;
constexpr std::uint16_t kYes = 64;
constexpr std::uint16_t kNo = 65;
constexpr std::uint16_t kOk = 31;

} // namespace

bool CautionAlert(const char* message) {
    // Yes is the first button and answers 1; any other result counts as No.
    return JAlert(nullptr, AppText(kWarningTitle), kCautionPicture, message, AppText(kYes), AppText(kNo)) == 1;
}

void StopAlert(const char* message) {
    JAlert(nullptr, nullptr, kStopPicture, message, AppText(kOk), nullptr);
}
