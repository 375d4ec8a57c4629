/*
 * Connects the spool code to the platform's spool files through a table of callbacks, and asks the
 * user about a spool left behind. The callbacks share one handle, `file`: Create or OpenLeft sets
 * it, the file operations work on it and Close clears it. Opening overwrites the handle, so Close
 * has to come before the next Create or OpenLeft.
 */
#include "app/spool_platform.h"

#include "core/strings.h"
#include "platform/alert.h"
#include "platform/spool_file.h"

namespace {

// The one spool file open at a time.
JSpoolFile* file = nullptr;

bool Create(void*) { return (file = JSpoolFileCreate()) != nullptr; }
bool OpenLeft(void*, int index, bool& more) { return (file = JSpoolFileOpenLeft(index, more)) != nullptr; }
std::uint64_t FileSize(void*) { return JSpoolFileSize(file); }
bool Resume(void*, std::uint64_t keep) { return JSpoolFileContinue(file, keep); }
bool Queue(void*, std::span<const std::uint8_t> copied, std::span<const std::uint8_t> borrowed) {
    return JSpoolFileQueue(file, copied, borrowed);
}
std::uint64_t Written(void*) { return JSpoolFileWritten(file); }
// A full disk stays distinct because the recorder stops for it, while after other failures frames
// go on without a spool; every other kind becomes Failed.
SpoolFault Fault(void*) {
    switch (JSpoolFileFault(file)) {
    case JFileFailure::None: return SpoolFault::None;
    case JFileFailure::DiskFull: return SpoolFault::DiskFull;
    default: return SpoolFault::Failed;
    }
}
bool Read(void*, std::uint64_t position, std::span<std::uint8_t> into) { return JSpoolFileRead(file, position, into); }
void Flush(void*) { JSpoolFileFlush(file); }
void Drain(void*) { JSpoolFileDrain(file); }
void Close(void*, bool remove) {
    JSpoolFileClose(file, remove);
    file = nullptr;
}
std::uint64_t Now(void*) { return JMomentNow(); }
void FormatMoment(void*, std::uint64_t moment, char* text, int size) { JFormatMoment(moment, text, size); }

} // namespace

void InstallSpoolPlatform() {
    // The order must match the table's members: FileSize, Written and Now share one signature, as
    // do Flush and Drain, so a swap would still compile.
    SetSpoolPlatform({nullptr, Create, OpenLeft, FileSize, Resume, Queue, Written, Fault, Read, Flush, Drain, Close,
                      Now, FormatMoment});
}

LeftSpoolAnswer AskAboutLeftSpool(void*, const LeftSpool& left, const char* message) {
    constexpr int picture = ResourceNumber(AlertPicture::Caution);
    if (left.finding == SpoolFinding::Recoverable)
        return JAlert(nullptr, nullptr, picture, message, AppText(Text::Recover), AppText(Text::Discard)) == 1
                   ? LeftSpoolAnswer::Recover
                   : LeftSpoolAnswer::Discard;
    // Result 1 is the first label, Delete, which maps to Discard; every other result means Keep.
    return JAlert(nullptr, nullptr, picture, message, AppText(Text::Delete), AppText(Text::Keep)) == 1
               ? LeftSpoolAnswer::Discard
               : LeftSpoolAnswer::Keep;
}
