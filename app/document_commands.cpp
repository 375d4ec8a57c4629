#include "app/document_commands.h"

#include "app/animation.h"
#include "app/animation_save.h"
#include "app/area_outline.h"
#include "app/document_alerts.h"
#include "app/quit_sequence.h"
#include "app/recording.h"
#include "core/file_spec.h"
#include "core/format.h"
#include "core/strings.h"
#include "core/text.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/save_file_dialog.h"
#include "platform/user_feedback.h"
#include "platform/window.h"

namespace {

JFileSpec* currentDocument = nullptr;
JFileType documentType{};
JWindow* titledPanel = nullptr;

bool WriteToFile(void* file, const void* bytes, std::uint32_t count) {
    return JFileWrite(static_cast<JFile*>(file), count, bytes);
}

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
    StopAlert(message);
    JStrFree(message);
}

// Writes the animation beside the target, then puts it in its place.
JFileFailure WriteDocument(const JFileSpec* spec) {
    JFile* file = JFileCreateTemporary(spec);
    if (!file) return JFileFailure::Create;
    WriteAnimation(animationStream, WriteToFile, file);
    return JFileReplace(file, spec);
}

// A file holding only the trailer is no GIF: without a frame there is
// nothing to save.
bool HasFrames() { return Size(animationStream) > 0; }

} // namespace

void SetDocumentFileType() { documentType = JFileTypeFromEntry(kJFileTypeGif); }

const JFileSpec* CurrentDocument() { return currentDocument; }

void SetTitledPanel(JWindow* panel) { titledPanel = panel; }

char* DocumentTitleName() { return currentDocument ? JFileSpecName(currentDocument) : JStrDup(AppText(Text::Untitled)); }

void SetDocument(JFileSpec* spec) {
    if (spec != currentDocument) {
        JFileSpecFree(currentDocument);
        currentDocument = spec;
    }
    char* name = DocumentTitleName();
    if (titledPanel) JSetWindowTitle(titledPanel, name);
    if (currentDocument) {
        char* title = JFormat(AppText(Text::TitleWithName), name);
        JSetMainWindowCaption(title);
        JStrFree(title);
    } else {
        JSetMainWindowCaption(AppText(Text::TitleAlone));
    }
    JStrFree(name);
}

bool ConfirmDiscard(const char* reason) {
    if (!IsDirty(animationStream)) return true;
    char* message = JFormat(AppText(Text::ChangedWarning), reason);
    bool proceed = CautionAlert(message);
    JStrFree(message);
    return proceed;
}

bool SaveTo(JFileSpec* spec) {
    if (!spec) return false;
    JFileFailure failure = WriteDocument(spec);
    if (failure != JFileFailure::None) {
        ShowSaveFailure(spec, failure);
        if (spec != currentDocument) JFileSpecFree(spec);
        return false;
    }
    MarkSaved(animationStream);
    SetDocument(spec);
    return true;
}

void NewCommand(void*) {
    if (!ConfirmDiscard(AppText(Text::NewReason))) return;
    UnlockAnimationControls();
    Clear(animationStream);
    DiscardAnimation();
    SetDocument(nullptr);
}

void SaveCommand(void*) {
    StopRecording();
    if (!HasFrames()) {
        JBeep();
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
        JBeep();
        return;
    }
    // The outline stays off the screen while the dialog is up.
    HideAreaOutline();
    JFileSpec* chosen = JSaveFileDialog(currentDocument, documentType);
    ShowAreaOutline();
    SaveTo(chosen);
}

void QuitCommand(void*) {
    if (ConfirmDiscard(AppText(Text::QuitReason))) RunQuitSequence();
}
