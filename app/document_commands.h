// The File menu's commands, the current document and the two window titles.
// The document is the animation stream and, once saved, the file it was
// saved to; it is dirty exactly while the stream holds unsaved bytes.
#pragma once

struct JFileSpec;
struct JWindow;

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

// The control panel window, which SetDocument titles with the name text;
// none until the panel is built.
void SetTitledPanel(JWindow* panel);
