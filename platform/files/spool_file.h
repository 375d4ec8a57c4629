// Spool files on the platform: the recorder's record of the animation as it
// grows, kept in a folder of its own in the user's local application data.
// A spool file is written by a thread of its own, so that the frame path
// only queues a record and never waits for the disk: the copied bytes of a
// record are kept in the queue, its borrowed bytes are read when the thread
// writes them (the caller keeps them unchanged until JSpoolFileWritten has
// passed them). The thread pushes what it wrote to the disk at least once a
// second while it writes, and when asked. Failures are results.
#pragma once

#include <cstdint>
#include <span>

#include "platform/files/files.h"

struct JSpoolFile;

// Longest path of a spool file in UTF-8, terminator included: a path of
// the system's longest, each of its characters up to three bytes.
inline constexpr int kJSpoolPathSize = 3 * 260;

// Creates a new spool file with a name of its own in the spool folder (made
// when missing) and starts its writer; none when it cannot.
JSpoolFile* JSpoolFileCreate();

// A spool file left by an earlier run, opened for reading only; none when it
// is in use (by another running copy of the program) or cannot be opened.
// `index` counts the spool folder's files from 0; `more` is set while there
// are files at or after `index`.
JSpoolFile* JSpoolFileOpenLeft(int index, bool& more);

// Makes a left spool file writable again: cut to its first `keep` bytes,
// records are appended after them. False when that fails (the file is then
// only read).
bool JSpoolFileContinue(JSpoolFile* file, std::uint64_t keep);

// Records the queue holds at most.
inline constexpr std::uint32_t kJSpoolQueueSize = 1024;

// While records stream in, the writer gathers them: once they come more
// often than its naps last, it naps after each batch, at most
// kJSpoolGatherMs, and then writes all that came meanwhile, so that a
// recording wakes it ten times a second instead of at every frame (four
// frames a batch at 40 fps); records that come seldom wake it each. The
// price: a crash of the program loses the records still queued, up to this
// long of recording, where a writer woken for each record lost about one
// frame; well inside the second within which written records reach the
// disk, and short enough that the records' borrowed blocks wait little
// longer to leave memory.
inline constexpr std::uint32_t kJSpoolGatherMs = 100;
// A record that makes this many wait ends a nap at once, so that a burst (a
// large frame cut into many records, the refills at Stop) is written while
// the queue still has room for three times as many. A flush, a drain and the
// close end a nap at once too. A nap that found nothing queued gives way to
// a rest with no timer, which only those end: an idle spool never wakes.
inline constexpr std::uint32_t kJSpoolWakeMark = kJSpoolQueueSize / 4;

// Queues a record for the writer (see above); false, queueing nothing, when
// the queue is full, the record's copied part too large, or writing stopped.
bool JSpoolFileQueue(JSpoolFile* file, std::span<const std::uint8_t> copied, std::span<const std::uint8_t> borrowed);

// Bytes of the file written so far (all of a left file that is only read).
std::uint64_t JSpoolFileWritten(const JSpoolFile* file);

// Why writing stopped: None while it goes on, DiskFull or Write.
JFileFailure JSpoolFileFault(const JSpoolFile* file);

// Asks the writer to push what it wrote to the disk once the queue is empty.
void JSpoolFileFlush(JSpoolFile* file);

// Waits until the writer has written (or dropped, once it failed) every
// queued record.
void JSpoolFileDrain(JSpoolFile* file);

// Reads `into.size()` written bytes at `position`; false when it cannot.
bool JSpoolFileRead(JSpoolFile* file, std::uint64_t position, std::span<std::uint8_t> into);

// Where the file is (for tests and messages).
const char* JSpoolFilePath(const JSpoolFile* file);

// The file's size now; kJSpoolSizeUnknown when it cannot be had (a read
// past the file's end then fails, so a scan stops there unread, never at a
// size of 0 that would pass the file for an empty one).
inline constexpr std::uint64_t kJSpoolSizeUnknown = ~std::uint64_t{0};
std::uint64_t JSpoolFileSize(JSpoolFile* file);

// Ends the writer after what is queued and closes the file; deletes it when
// `remove`.
void JSpoolFileClose(JSpoolFile* file, bool remove);

// The moment now, as a count the platform can show again as a local date
// and time (JFormatMoment).
std::uint64_t JMomentNow();

// `moment` as the user's short date and time, into `text` (`size` bytes):
// at most 127 UTF-16 units, so 382 bytes hold any; none when it does not fit.
void JFormatMoment(std::uint64_t moment, char* text, int size);
