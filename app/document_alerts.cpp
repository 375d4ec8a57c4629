#include "app/document_alerts.h"

#include "core/strings.h"
#include "platform/message_box.h"

namespace {

constexpr std::uint16_t kWarningTitle = 60;
constexpr std::uint16_t kProgramName = 76;

} // namespace

bool CautionAlert(const char* message) {
    return JMessageBox(AppText(kWarningTitle), message, JMessageIcon::Caution, JMessageButtons::YesNo);
}

void StopAlert(const char* message) {
    JMessageBox(AppText(kProgramName), message, JMessageIcon::Stop, JMessageButtons::Ok);
}
