#include "tools/kintavo-encode/gif_output.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <unistd.h>
#endif

#include "app/animation_save.h"
#include "gif/animation_stream.h"

namespace fs = std::filesystem;

namespace {

enum class TargetKind : std::uint8_t { Missing, Regular, Directory, Other };

// What OpenGifOutput needs to know of an existing target.
struct TargetStatus {
    TargetKind kind = TargetKind::Missing;
#ifndef _WIN32
    struct stat facts {};
#endif
};

#ifdef _WIN32
// _O_EXCL with _O_CREAT opens with CREATE_NEW: the name must not exist yet.
int CreateExclusive(const char* name, bool) {
    return _open(name, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
int OpenExisting(const char* name) { return _open(name, _O_WRONLY | _O_BINARY); }
std::FILE* StreamOf(int fd) { return _fdopen(fd, "wb"); }
int ProcessId() { return _getpid(); }
void CloseFile(int fd) { _close(fd); }
void RemoveFile(const char* name) { _unlink(name); }
bool FlushToDisk(std::FILE* file) { return _commit(_fileno(file)) == 0; }
bool CutAt(std::FILE* file, std::uint64_t size) {
    return _chsize_s(_fileno(file), static_cast<long long>(size)) == 0;
}
constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGBREAK};
TargetStatus StatusOf(const std::string& name) {
    struct _stat64 status;
    if (_stat64(name.c_str(), &status) == 0) {
        if (status.st_mode & _S_IFDIR) return {TargetKind::Directory};
        return {status.st_mode & _S_IFREG ? TargetKind::Regular : TargetKind::Other};
    }
    // A device name (NUL, CON) has no directory entry: only an open shows it.
    const int fd = _open(name.c_str(), _O_WRONLY | _O_BINARY);
    if (fd < 0) return {TargetKind::Missing};
    const bool device = _fstat64(fd, &status) == 0 && (status.st_mode & _S_IFCHR);
    _close(fd);
    return {device ? TargetKind::Other : TargetKind::Missing};
}
// The read-only attribute is what refuses a write here.
int WriteRefusal(const std::string& name) { return _access(name.c_str(), 2) == 0 ? 0 : errno; }
// The runtime counts no links, and attributes other than read-only are
// the system's to keep.
bool HasOtherLinks(const TargetStatus&) { return false; }
void TakeOwnerAndMode(int, const TargetStatus&) {}
bool IsStandardOutput(const TargetStatus&) { return false; }
bool Reserve(std::FILE*, std::uint64_t) { return true; }
// The console's signals come on a thread of their own: nothing to hold back.
struct EndSignalsHeld {
    ~EndSignalsHeld() {}
};
#else
// O_EXCL: never an existing file, nor a symbolic link planted under the
// name. A file that is to take an existing file's place starts private and
// gets that file's permissions once its owner is set.
int CreateExclusive(const char* name, bool replacing) {
    return open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? 0600 : 0666);
}
int OpenExisting(const char* name) { return open(name, O_WRONLY | O_CLOEXEC); }
std::FILE* StreamOf(int fd) { return fdopen(fd, "wb"); }
int ProcessId() { return static_cast<int>(getpid()); }
void CloseFile(int fd) { close(fd); }
void RemoveFile(const char* name) { unlink(name); }
bool FlushToDisk(std::FILE* file) { return fsync(fileno(file)) == 0; }
bool CutAt(std::FILE* file, std::uint64_t size) { return ftruncate(fileno(file), static_cast<off_t>(size)) == 0; }
constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP};
TargetStatus StatusOf(const std::string& name) {
    TargetStatus status;
    if (stat(name.c_str(), &status.facts) != 0) return status;
    const mode_t mode = status.facts.st_mode;
    status.kind = S_ISDIR(mode) ? TargetKind::Directory : S_ISREG(mode) ? TargetKind::Regular : TargetKind::Other;
    return status;
}
// By the effective user, as a shell's redirect would be refused.
int WriteRefusal(const std::string& name) {
    return faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}
bool HasOtherLinks(const TargetStatus& target) { return target.facts.st_nlink > 1; }
// The owner and group as far as the user may set them (root any, others
// a group of theirs), then the permissions, which a change of owner clears
// of set-user-ID and set-group-ID.
void TakeOwnerAndMode(int fd, const TargetStatus& target) {
    if (fchown(fd, target.facts.st_uid, target.facts.st_gid) != 0)
        (void)!fchown(fd, static_cast<uid_t>(-1), target.facts.st_gid);
    (void)fchmod(fd, target.facts.st_mode & 07777);
}
// Standard output named as a file (/dev/stdout, /dev/fd/1): it is written
// as "-" is, since a socket there cannot be opened again by the name.
bool IsStandardOutput(const TargetStatus& target) {
    struct stat out;
    return fstat(STDOUT_FILENO, &out) == 0 && out.st_dev == target.facts.st_dev && out.st_ino == target.facts.st_ino;
}
// Space for `size` bytes before the first old byte is overwritten, so a
// full disk refuses while the file is still whole. A file system that
// cannot reserve is written without.
bool Reserve(std::FILE* file, std::uint64_t size) {
#ifdef __linux__
    if (fallocate(fileno(file), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) != 0)
        return errno == EOPNOTSUPP || errno == ENOSYS;
#endif
    (void)file;
    (void)size;
    return true;
}
// Holds the end signals back while in scope, so that a file is never
// created without its name being known to the handler, and a file written
// in place is never left half written.
struct EndSignalsHeld {
    sigset_t before;
    EndSignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (int signal : kEndSignals) sigaddset(&held, signal);
        sigprocmask(SIG_BLOCK, &held, &before);
    }
    ~EndSignalsHeld() { sigprocmask(SIG_SETMASK, &before, nullptr); }
};
#endif

// The temporary file that a signal or an early exit must remove, kept where
// a signal handler reaches it without allocating: its name, and its
// descriptor while it is open (Windows removes no open file).
char pendingName[4096];
volatile std::sig_atomic_t pendingActive = 0;
volatile int pendingFd = -1;

void RemovePending() {
    if (!pendingActive) return;
    pendingActive = 0;
    if (pendingFd >= 0) CloseFile(pendingFd);
    RemoveFile(pendingName);
}

extern "C" void EndOnSignal(int signal) {
    RemovePending();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void RemovePendingOnEnd() {
    static const bool installed = [] {
        std::atexit(RemovePending);
        // A signal ignored at start (nohup, a background job) stays ignored.
        for (int signal : kEndSignals)
            if (std::signal(signal, EndOnSignal) == SIG_IGN) std::signal(signal, SIG_IGN);
        return true;
    }();
    (void)installed;
}

// Creates `name` exclusively and makes it the pending file, with the owner
// and permissions of the `replaced` file when there is one; the descriptor,
// or -1 with errno.
int CreatePending(const std::string& name, const TargetStatus* replaced) {
    const EndSignalsHeld held;
    const int fd = CreateExclusive(name.c_str(), replaced != nullptr);
    if (fd < 0) return fd;
    if (replaced) TakeOwnerAndMode(fd, *replaced);
    std::memcpy(pendingName, name.c_str(), name.size() + 1);
    pendingFd = fd;
    pendingActive = 1;
    return fd;
}

std::string Quoted(const std::string& name) { return "'" + name + "'"; }

// `path` with its symbolic links followed to the file they name, which may
// not exist yet. False with `message` on a loop or an unreadable link.
bool FollowLinks(const std::string& path, std::string& target, std::string& message) {
    fs::path at = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(at, error))) {
            target = at.string();
            return true;
        }
        fs::path link = fs::read_symlink(at, error);
        if (error) {
            message = "cannot write " + Quoted(path) + ": cannot read the link " + Quoted(at.string()) + ": " +
                      error.message();
            return false;
        }
        at = link.is_absolute() ? link : at.parent_path() / link;
    }
    message = "cannot write " + Quoted(path) + ": too many levels of symbolic links";
    return false;
}

// Six letters or digits that differ from run to run and from try to try.
std::string UniqueSuffix(unsigned attempt) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uint64_t x = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    x ^= static_cast<std::uint64_t>(ProcessId()) << 32 ^ attempt * 0x9E3779B97F4A7C15ull;
    std::string suffix;
    for (int i = 0; i < 6; ++i) {
        x ^= x >> 33;
        x *= 0xFF51AFD7ED558CCDull;
        x ^= x >> 29;
        suffix += kLetters[x % (sizeof kLetters - 1)];
    }
    return suffix;
}

// A new file "TARGET.XXXXXX.partial" beside the target, created exclusively
// (`replaced`: what the target is, when it exists).
bool CreateTemporary(GifOutput& output, const TargetStatus* replaced, std::string& message) {
    RemovePendingOnEnd();
    int error = EEXIST;
    for (unsigned attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        const std::string name = output.target + "." + UniqueSuffix(attempt) + ".partial";
        if (name.size() >= sizeof pendingName) {
            error = ENAMETOOLONG;
            break;
        }
        const int fd = CreatePending(name, replaced);
        if (fd < 0) {
            error = errno;
            continue;
        }
        output.file = StreamOf(fd);
        if (!output.file) {
            error = errno;
            RemovePending();
            break;
        }
        output.temporary = name;
        return true;
    }
    message = "cannot write " + Quoted(output.name) + ": cannot create a file beside it: " + std::strerror(error);
    return false;
}

// Opens `name` as it is, for a device, a FIFO or a file written in place.
bool OpenExistingFile(GifOutput& output, const std::string& name, std::string& message) {
    const int fd = OpenExisting(name.c_str());
    output.file = fd < 0 ? nullptr : StreamOf(fd);
    if (output.file) return true;
    const int error = errno;
    if (fd >= 0) CloseFile(fd);
    message = "cannot open " + Quoted(output.name) + ": " + std::strerror(error);
    return false;
}

bool WriteToFile(void* user, const void* bytes, std::uint32_t count) {
    return std::fwrite(bytes, 1, count, static_cast<std::FILE*>(user)) == count;
}

// Writes the stream and flushes it; the file stays open. False with errno.
bool WriteStream(std::FILE* file, AnimationStream& stream) {
    return SaveAnimation(stream, WriteToFile, file) && std::fflush(file) == 0 && !std::ferror(file);
}

// Closes the output's file after a write that succeeded or not (`error`
// its errno); false with `message` when either failed.
bool CloseWritten(GifOutput& output, bool written, int error, std::string& message) {
    if (std::fclose(output.file) != 0 && written) {
        written = false;
        error = errno;
    }
    output.file = nullptr;
    if (!written) message = "cannot write " + Quoted(output.name) + ": " + std::strerror(error);
    return written;
}

// Overwrites the file from its start and cuts it after the GIF, with the
// end signals held, after reserving the space: a file that other names
// share stays that one file, and a failure before the first byte leaves it
// whole.
bool WriteInPlace(GifOutput& output, AnimationStream& stream, std::string& message) {
    const EndSignalsHeld held;
    const std::uint64_t size = Size(stream) + 1; // and the trailer
    const bool written = Reserve(output.file, size) && WriteStream(output.file, stream) &&
                         CutAt(output.file, size) && FlushToDisk(output.file);
    return CloseWritten(output, written, errno, message);
}

} // namespace

bool OpenGifOutput(GifOutput& output, const std::string& path, std::string& message) {
    output = GifOutput{};
    output.name = path;
    if (path.empty() || path == "-") {
        output.file = stdout;
        return true;
    }
    const TargetStatus target = StatusOf(path);
    switch (target.kind) {
    case TargetKind::Directory:
        message = "cannot write " + Quoted(path) + ": it is a directory";
        return false;
    case TargetKind::Other:
        // Only a regular file can be replaced by a rename; a device, FIFO or
        // socket would become a plain file, so it receives the bytes itself.
        if (IsStandardOutput(target)) {
            output.file = stdout;
            return true;
        }
        output.kind = OutputKind::Direct;
        return OpenExistingFile(output, path, message);
    case TargetKind::Missing: break;
    case TargetKind::Regular:
        if (const int refusal = WriteRefusal(path)) {
            message = "cannot write " + Quoted(path) + ": " + std::strerror(refusal);
            return false;
        }
        if (HasOtherLinks(target)) {
            output.kind = OutputKind::InPlace;
            return OpenExistingFile(output, path, message);
        }
        break;
    }
    if (!FollowLinks(path, output.target, message)) return false;
    output.kind = OutputKind::Replace;
    return CreateTemporary(output, target.kind == TargetKind::Regular ? &target : nullptr, message);
}

bool FinishGifOutput(GifOutput& output, AnimationStream& stream, std::string& message) {
    switch (output.kind) {
    case OutputKind::StandardOutput:
        if (!WriteStream(stdout, stream)) {
            message = std::string("cannot write the GIF to standard output: ") + std::strerror(errno);
            return false;
        }
        return true;
    case OutputKind::Direct: {
        const bool written = WriteStream(output.file, stream);
        return CloseWritten(output, written, errno, message);
    }
    case OutputKind::InPlace: return WriteInPlace(output, stream, message);
    case OutputKind::Replace: break;
    }
    // The data reaches the disk before the rename makes it the target, so a
    // crash leaves the old file or the new one, never a part.
    bool written = WriteStream(output.file, stream) && FlushToDisk(output.file);
    int error = errno;
    pendingFd = -1; // closed now; a signal still removes the file by its name
    if (std::fclose(output.file) != 0 && written) {
        written = false;
        error = errno;
    }
    output.file = nullptr;
    std::error_code renameError;
    if (written) fs::rename(output.temporary, output.target, renameError);
    pendingActive = 0;
    if (!written || renameError) {
        RemoveFile(output.temporary.c_str());
        message = "cannot write " + Quoted(output.name) + ": " + (written ? renameError.message() : std::strerror(error));
        return false;
    }
    return true;
}

void AbandonGifOutput(GifOutput& output) {
    if (output.kind == OutputKind::Replace && output.file) {
        pendingFd = -1;
        std::fclose(output.file);
        RemoveFile(output.temporary.c_str());
        pendingActive = 0;
    } else if (output.kind != OutputKind::StandardOutput && output.file) {
        std::fclose(output.file);
    }
    output.file = nullptr;
}
