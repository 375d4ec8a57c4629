#include "app/document_commands.h"

#include "app/animation.h"
#include "app/animation_spool.h"
#include "app/area_outline.h"
#include "app/recording.h"
#include "core/format.h"
#include "core/strings.h"
#include "core/text.h"

namespace {

JFileSpec* currentDocument = nullptr;
JFileType documentType{};
DocumentPlatform platform{};

Text ReasonText(JFileFailure failure) {
    switch (failure) {
    case JFileFailure::Create: return Text::CouldNotCreate;
    case JFileFailure::DiskFull: return Text::DiskFull;
    case JFileFailure::Replace: return Text::CouldNotReplace;
    case JFileFailure::None:
    case JFileFailure::Write: break;
    }
    return Text::CouldNotWrite;
}

// The stop alert naming the file (its full path, or its name when the path
// is too long to be one) and what failed.
void ShowSaveFailure(const JFileSpec* spec, JFileFailure failure) {
    JFullPath path;
    const char* shown = JFileSpecFullPath(spec, path) ? path : spec->name;
    char* message = JFormat(AppText(Text::SaveFailed), shown, AppText(ReasonText(failure)));
    if (platform.stopAlert) platform.stopAlert(platform.user, message);
    JStrFree(message);
}

void Beep() {
    if (platform.beep) platform.beep(platform.user);
}

// A file holding only the trailer is no GIF: without a frame there is
// nothing to save.
bool HasFrames() { return Size(animationStream) > 0; }

} // namespace

void SetDocumentPlatform(const DocumentPlatform& p) { platform = p; }

void SetDocumentFileType() { documentType = JFileTypeFromEntry(kJFileTypeGif); }

const JFileSpec* CurrentDocument() { return currentDocument; }

char* DocumentTitleName() { return currentDocument ? JFileSpecName(currentDocument) : JStrDup(AppText(Text::Untitled)); }

void SetDocument(JFileSpec* spec) {
    if (spec != currentDocument) {
        JFileSpecFree(currentDocument);
        currentDocument = spec;
    }
    char* name = DocumentTitleName();
    char* caption = currentDocument ? JFormat(AppText(Text::TitleWithName), name) : JStrDup(AppText(Text::TitleAlone));
    if (platform.showTitles) platform.showTitles(platform.user, name, caption);
    JStrFree(caption);
    JStrFree(name);
}

bool ConfirmDiscard(const char* reason) {
    if (!IsDirty(animationStream)) return true;
    char* message = JFormat(AppText(Text::ChangedWarning), reason);
    bool proceed = platform.confirm && platform.confirm(platform.user, message);
    JStrFree(message);
    return proceed;
}

bool SaveTo(JFileSpec* spec) {
    if (!spec) return false;
    SpoolBeforeSave();
    JFileFailure failure = platform.writeAnimation ? platform.writeAnimation(platform.user, spec) : JFileFailure::Create;
    if (failure != JFileFailure::None) {
        ShowSaveFailure(spec, failure);
        if (spec != currentDocument) JFileSpecFree(spec);
        return false;
    }
    MarkSaved(animationStream);
    SpoolAfterSave();
    SetDocument(spec);
    return true;
}

void NewCommand(void*) {
    if (!ConfirmDiscard(AppText(Text::NewReason))) return;
    UnlockAnimationControls();
    // Before the stream's blocks go: the spool's writer may still read them.
    SpoolDiscard();
    Clear(animationStream);
    DiscardAnimation();
    SetDocument(nullptr);
}

void SaveCommand(void*) {
    StopRecording();
    if (!HasFrames()) {
        Beep();
        return;
    }
    if (currentDocument) {
        SaveTo(currentDocument);
    } else {
        SaveAsCommand(nullptr);
    }
}

void SaveAsCommand(void*) {
    StopRecording();
    if (!HasFrames()) {
        Beep();
        return;
    }
    // The outline stays off the screen while the dialog is up.
    HideAreaOutline();
    JFileSpec* chosen = platform.chooseFile ? platform.chooseFile(platform.user, currentDocument, documentType) : nullptr;
    ShowAreaOutline();
    SaveTo(chosen);
}

void QuitCommand(void*) {
    if (!ConfirmDiscard(AppText(Text::QuitReason))) return;
    // A normal quit leaves no spool to offer at the next start.
    StopRecording();
    SpoolDiscard();
    if (platform.quit) platform.quit(platform.user);
}
