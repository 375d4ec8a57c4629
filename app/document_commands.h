// The File menu's commands, the current document and the two window titles.
// The document is the animation stream and, once saved, the file it was
// saved to; it is dirty exactly while the stream holds unsaved bytes.
#pragma once

#include "core/file_spec.h"

// What the commands do outside the recorder: the alerts, the Save File
// dialog, the file itself, the titles, the beep and the quit. Installed once
// at start; each function gets `user` back.
struct DocumentPlatform {
    void* user;
    // The unsaved-changes warning with `message`; true for "Yes".
    bool (*confirm)(void* user, const char* message);
    // The stop alert of a failed save with `message`.
    void (*stopAlert)(void* user, const char* message);
    // The Save File dialog for `type`, starting from `current` (none before
    // the first save): the chosen file, owned, or none when cancelled.
    JFileSpec* (*chooseFile)(void* user, const JFileSpec* current, JFileType type);
    // Writes the animation as a complete GIF file beside `spec` and then in
    // its place: None, or what failed (the previous file is then as it was).
    JFileFailure (*writeAnimation)(void* user, const JFileSpec* spec);
    // The control panel's title and the main window's caption.
    void (*showTitles)(void* user, const char* panelTitle, const char* caption);
    void (*beep)(void* user);
    // Quit has decided to quit (and the unsaved animation may go).
    void (*quit)(void* user);
};

void SetDocumentPlatform(const DocumentPlatform& platform);

// New, Save and Save as: the File menu's actions.
void NewCommand(void* userData);
void SaveCommand(void* userData);
void SaveAsCommand(void* userData);

// Quit: the menu action and the framework's quit handler, so the main
// window's close box runs it too.
void QuitCommand(void* userData);

// Makes the GIF file type the document's (program start).
void SetDocumentFileType();

// The current document; none at start and after New.
const JFileSpec* CurrentDocument();

// Makes `spec` (taken over; none for no document) the current document and
// sets the titles: the main window "Kintavo - name" ("Kintavo" without a
// document), the panel the name ("Untitled"). A spec other than the
// current frees the current one; the current one again only refreshes the
// titles.
void SetDocument(JFileSpec* spec);

// The name text of the titles: the document's name, or "Untitled". Owned.
char* DocumentTitleName();

// True at once when the document is clean; otherwise asks with the
// unsaved-changes warning filled with `reason` and returns true for "Yes".
bool ConfirmDiscard(const char* reason);

// Writes the animation into `spec` (taken over unless it is the current
// document) and makes it the current document. The file is written beside
// the target and put in its place in one step, so a failed save leaves the
// previous file as it was; it then shows the stop alert naming the file and
// what failed, and the document, its titles and its dirtiness stay as they
// were. None does nothing. Returns whether it saved.
bool SaveTo(JFileSpec* spec);
