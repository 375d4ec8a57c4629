// Spool files under Wine: the writer thread writes queued records behind the
// caller, gathering those that stream in without a wake-up each, a running
// copy's spool is never opened as a left one, a left one is cut and
// continued, and closing deletes it when asked.
#include "platform/files/spool_file.h"
#include "platform/files/spool_disk_write.h"
#include "platform/files/spool_writer_rest.h"
#include "tests/platform/scratch_directory.h"

#include <windows.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <vector>

namespace {

// How the disk the spool writer sees fails, once `allowed` more bytes went
// to it (negative: it never fails, the real disk).
enum class DiskFailure { CallFails, NothingWritten };
std::atomic<long long> allowed{-1};
std::atomic<DiskFailure> failure{DiskFailure::CallFails};
std::atomic<DWORD> failureError{ERROR_DISK_FULL};

} // namespace

// The writer's disk in these tests: the real one, cut short as armed.
BOOL JSpoolDiskWrite(HANDLE handle, const void* bytes, DWORD count, DWORD* wrote) {
    const long long left = allowed.load();
    if (left < 0) return WriteFile(handle, bytes, count, wrote, nullptr);
    if (left > 0) {
        const BOOL ok = WriteFile(handle, bytes, static_cast<DWORD>(std::min<long long>(count, left)), wrote, nullptr);
        if (ok) allowed -= *wrote;
        return ok;
    }
    *wrote = 0;
    if (failure == DiskFailure::NothingWritten) {
        SetLastError(ERROR_ACCESS_DENIED); // what some earlier call left
        return TRUE;
    }
    SetLastError(failureError);
    return FALSE;
}

namespace {

// What the writer's rests and wake-ups did; how long its sleeps are said
// to have lasted; and a way to hold its next nap at its start until the
// test lets it begin, with its own timeout or a stretched one.
struct WriterWatch {
    std::atomic<long> wakes{0};
    std::atomic<long> naps{0};
    std::atomic<long> timedRests{0};    // naps and sleeps with a timer
    std::atomic<long> untimedAfter{-1}; // in a sleep with no timer, begun after this many timed rests; -1: not
    std::atomic<long> sleptMs{-1};      // what every sleep says it lasted; -1: as long as it did
    std::atomic<bool> holdNextNap{false};
    std::atomic<DWORD> stretchTo{0};   // the held nap's timeout instead of its own; 0: its own
    std::atomic<DWORD> heldTimeout{0}; // the held nap's own timeout
    std::atomic<DWORD> heldResult{0};
    HANDLE held = CreateEventA(nullptr, FALSE, FALSE, nullptr);     // a nap is held
    HANDLE letGo = CreateEventA(nullptr, FALSE, FALSE, nullptr);    // the held nap may begin
    HANDLE heldOver = CreateEventA(nullptr, FALSE, FALSE, nullptr); // the held nap ended
};
WriterWatch watch;

} // namespace

// The writer's rests and wake-ups in these tests: the real ones, followed.
void JSpoolWriterNap(HANDLE work, DWORD timeoutMs) {
    ++watch.naps;
    ++watch.timedRests;
    if (!watch.holdNextNap.exchange(false)) {
        WaitForSingleObject(work, timeoutMs);
        return;
    }
    // Held: the writer is napping, and the test queues what it likes.
    watch.heldTimeout = timeoutMs;
    SetEvent(watch.held);
    WaitForSingleObject(watch.letGo, INFINITE);
    const DWORD stretched = watch.stretchTo.exchange(0);
    watch.heldResult = WaitForSingleObject(work, stretched ? stretched : timeoutMs);
    SetEvent(watch.heldOver);
}

DWORD JSpoolWriterSleep(HANDLE work, DWORD timeoutMs) {
    if (timeoutMs == INFINITE) watch.untimedAfter = watch.timedRests.load();
    else ++watch.timedRests;
    const DWORD from = GetTickCount();
    WaitForSingleObject(work, timeoutMs);
    watch.untimedAfter = -1;
    const long said = watch.sleptMs;
    return said >= 0 ? static_cast<DWORD>(said) : GetTickCount() - from;
}

void JSpoolWriterWake(HANDLE work) {
    ++watch.wakes;
    SetEvent(work);
}

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Pattern(std::size_t n, std::uint8_t seed) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 7 + (i >> 9));
    return b;
}

Bytes ReadBack(JSpoolFile* file, std::uint64_t size) {
    Bytes out(size);
    EXPECT_TRUE(JSpoolFileRead(file, 0, out));
    return out;
}

// The left spool with `path`, opened as the start-up scan opens them; null
// when the scan does not open it.
JSpoolFile* OpenLeft(const std::string& path) {
    for (int index = 0;; ++index) {
        bool more = false;
        JSpoolFile* file = JSpoolFileOpenLeft(index, more);
        if (!more) return nullptr;
        if (file && path == JSpoolFilePath(file)) return file;
        JSpoolFileClose(file, false);
    }
}

TEST(SpoolFile, RecordsAreWrittenInOrderBehindTheCallerAndReadBack) {
    JSpoolFile* file = JSpoolFileCreate();
    ASSERT_NE(file, nullptr);
    const std::string path = JSpoolFilePath(file);
    EXPECT_NE(path.find("\\Kintavo\\"), std::string::npos) << path;
    // Small records (staged) and one larger than the writer's buffer.
    Bytes expected;
    std::vector<Bytes> borrowed;
    for (std::size_t size : {40u, 0u, 200000u, 700000u, 3u}) borrowed.push_back(Pattern(size, std::uint8_t(size)));
    for (const Bytes& part : borrowed) {
        const Bytes copied = Pattern(32, 9);
        ASSERT_TRUE(JSpoolFileQueue(file, copied, part));
        expected.insert(expected.end(), copied.begin(), copied.end());
        expected.insert(expected.end(), part.begin(), part.end());
    }
    JSpoolFileFlush(file);
    JSpoolFileDrain(file);
    EXPECT_EQ(JSpoolFileWritten(file), expected.size());
    EXPECT_EQ(JSpoolFileFault(file), JFileFailure::None);
    EXPECT_EQ(JSpoolFileSize(file), expected.size());
    EXPECT_EQ(ReadBack(file, expected.size()), expected);
    // A copied part larger than a record holds is refused.
    EXPECT_FALSE(JSpoolFileQueue(file, Bytes(300), {}));

    // While it is written, the start-up scan of another copy leaves it alone.
    EXPECT_EQ(OpenLeft(path), nullptr);
    JSpoolFileClose(file, false);
    EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);

    // Left: opened, cut back and continued.
    JSpoolFile* left = OpenLeft(path);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(JSpoolFileSize(left), expected.size());
    EXPECT_EQ(ReadBack(left, 100), Bytes(expected.begin(), expected.begin() + 100));
    ASSERT_TRUE(JSpoolFileContinue(left, 1000));
    const Bytes head = Pattern(32, 1), more = Pattern(5000, 3);
    ASSERT_TRUE(JSpoolFileQueue(left, head, more));
    JSpoolFileDrain(left);
    Bytes now(expected.begin(), expected.begin() + 1000);
    now.insert(now.end(), head.begin(), head.end());
    now.insert(now.end(), more.begin(), more.end());
    EXPECT_EQ(JSpoolFileWritten(left), now.size());
    EXPECT_EQ(ReadBack(left, now.size()), now);
    JSpoolFileClose(left, true);
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

// Records queued one after another and drained at once: the drain waits
// for every one of them, and they are in the file in order.
TEST(SpoolFile, ADrainWaitsForEveryRecordInFlight) {
    JSpoolFile* file = JSpoolFileCreate();
    ASSERT_NE(file, nullptr);
    const Bytes copied = Pattern(32, 5);
    std::vector<Bytes> borrowed;
    Bytes expected;
    for (int i = 0; i < 1000; ++i) {
        borrowed.push_back(Pattern(4000 + i, std::uint8_t(i)));
        ASSERT_TRUE(JSpoolFileQueue(file, copied, borrowed.back())) << i;
        expected.insert(expected.end(), copied.begin(), copied.end());
        expected.insert(expected.end(), borrowed.back().begin(), borrowed.back().end());
    }
    JSpoolFileDrain(file);
    EXPECT_EQ(JSpoolFileWritten(file), expected.size());
    EXPECT_EQ(JSpoolFileSize(file), expected.size());
    EXPECT_EQ(ReadBack(file, expected.size()), expected);
    JSpoolFileClose(file, true);
}

// A disk that fails under the writer: the fault says why, what came after
// the failed write is dropped (never written after a hole), the queue takes
// nothing more, and a drain still comes back.
TEST(SpoolFile, AFailedWriteStopsTheWriterWithItsReason) {
    const struct {
        const char* what;
        DiskFailure how;
        DWORD error;
        JFileFailure fault;
    } cases[] = {
        {"a full disk", DiskFailure::CallFails, ERROR_DISK_FULL, JFileFailure::DiskFull},
        {"another failure", DiskFailure::CallFails, ERROR_ACCESS_DENIED, JFileFailure::Write},
        {"a write that took nothing", DiskFailure::NothingWritten, ERROR_SUCCESS, JFileFailure::DiskFull},
    };
    const Bytes head = Pattern(32, 1), large = Pattern(300000, 2), staged = Pattern(200000, 3);
    const long long room = 400000;
    for (const auto& c : cases) {
        JSpoolFile* file = JSpoolFileCreate();
        ASSERT_NE(file, nullptr) << c.what;
        failure = c.how;
        failureError = c.error;
        allowed = room;
        // Written straight away; then staged, failing part-way when it goes
        // out; then records that come too late.
        ASSERT_TRUE(JSpoolFileQueue(file, head, large)) << c.what;
        ASSERT_TRUE(JSpoolFileQueue(file, head, staged)) << c.what;
        for (int i = 0; i < 3; ++i) JSpoolFileQueue(file, head, staged);
        JSpoolFileDrain(file);
        allowed = -1;
        EXPECT_EQ(JSpoolFileFault(file), c.fault) << c.what;
        EXPECT_EQ(JSpoolFileWritten(file), head.size() + large.size()) << c.what;
        EXPECT_EQ(JSpoolFileSize(file), std::uint64_t(room)) << c.what; // nothing after the cut
        Bytes first(head);
        first.insert(first.end(), large.begin(), large.end());
        EXPECT_EQ(ReadBack(file, first.size()), first) << c.what;
        EXPECT_FALSE(JSpoolFileQueue(file, head, {})) << c.what;
        JSpoolFileFlush(file);
        JSpoolFileDrain(file);
        EXPECT_EQ(JSpoolFileSize(file), std::uint64_t(room)) << c.what;
        JSpoolFileClose(file, true);
    }
}

constexpr DWORD kDeadlineMs = 30000; // for what comes in milliseconds, on a loaded machine too

// Whether `done` comes to hold before the deadline.
template <class Done>
bool Within(Done done) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > kDeadlineMs) return false;
        Sleep(1);
    }
    return true;
}

// A new spool file, the records queued to it and the bytes it should hold.
struct Spooled {
    JSpoolFile* file = JSpoolFileCreate();
    std::vector<Bytes> borrowed;
    Bytes expected;

    ~Spooled() { watch.sleptMs = -1; }
    bool Queue(std::size_t size) {
        const Bytes copied = Pattern(24, std::uint8_t(borrowed.size()));
        borrowed.push_back(Pattern(size, std::uint8_t(size)));
        if (!JSpoolFileQueue(file, copied, borrowed.back())) return false;
        expected.insert(expected.end(), copied.begin(), copied.end());
        expected.insert(expected.end(), borrowed.back().begin(), borrowed.back().end());
        return true;
    }
    bool AllWritten() const { return JSpoolFileWritten(file) == expected.size(); }
    // The writer has written all and sleeps with no timer (after the
    // writes: its earlier sleep ended before it wrote).
    bool AllWrittenAndIdle() const { return AllWritten() && watch.untimedAfter >= 0; }
    // Queues a record that comes soon after the writer's last sleep, and
    // holds the nap it takes once it wrote the record.
    bool StartNap() {
        if (!Within([&] { return AllWrittenAndIdle(); })) return false;
        watch.sleptMs = 0;
        watch.holdNextNap = true;
        return Queue(3000) && WaitForSingleObject(watch.held, kDeadlineMs) == WAIT_OBJECT_0;
    }
};

// A recording's records: those that come while the writer naps wake it
// not, and are written together when the nap ends by itself, within the
// gathering time.
TEST(SpoolFile, RecordsQueuedDuringANapAreWrittenAtItsEndWithoutAWakeEach) {
    Spooled s;
    ASSERT_NE(s.file, nullptr);
    ASSERT_TRUE(s.StartNap());
    EXPECT_LE(watch.heldTimeout.load(), kJSpoolGatherMs);
    const long wakes = watch.wakes.load();
    for (int frame = 0; frame < 4; ++frame)
        for (std::size_t size : {60000u, 12u, 900u}) ASSERT_TRUE(s.Queue(size));
    EXPECT_EQ(watch.wakes.load(), wakes);
    SetEvent(watch.letGo);
    ASSERT_EQ(WaitForSingleObject(watch.heldOver, kDeadlineMs), WAIT_OBJECT_0);
    EXPECT_EQ(watch.heldResult.load(), DWORD{WAIT_TIMEOUT}) << "the nap did not run to its end";
    EXPECT_TRUE(Within([&] { return s.AllWritten(); }));
    EXPECT_EQ(watch.wakes.load(), wakes);
    EXPECT_EQ(ReadBack(s.file, s.expected.size()), s.expected);
    JSpoolFileClose(s.file, true);
}

// A burst fills the queue: the record that makes the mark wait ends the nap
// at once, and the queue still takes more.
TEST(SpoolFile, AQueueFillingDuringANapWakesTheWriterAtOnce) {
    Spooled s;
    ASSERT_NE(s.file, nullptr);
    ASSERT_TRUE(s.StartNap());
    const long wakes = watch.wakes.load();
    for (std::uint32_t n = 1; n < kJSpoolWakeMark; ++n) ASSERT_TRUE(s.Queue(100)) << n;
    EXPECT_EQ(watch.wakes.load(), wakes);
    ASSERT_TRUE(s.Queue(100));
    EXPECT_EQ(watch.wakes.load(), wakes + 1);
    for (int n = 0; n < 10; ++n) ASSERT_TRUE(s.Queue(100));
    EXPECT_EQ(watch.wakes.load(), wakes + 1); // woken once
    SetEvent(watch.letGo);
    ASSERT_EQ(WaitForSingleObject(watch.heldOver, kDeadlineMs), WAIT_OBJECT_0);
    EXPECT_EQ(watch.heldResult.load(), DWORD{WAIT_OBJECT_0});
    EXPECT_TRUE(Within([&] { return s.AllWritten(); }));
    EXPECT_EQ(ReadBack(s.file, s.expected.size()), s.expected);
    JSpoolFileClose(s.file, true);
}

// A drain, a flush and the close do not wait for a nap's end: each wakes
// the writer (its nap here stretched to the deadline, so that a nap left to
// run would show), and every record is written.
TEST(SpoolFile, ADrainAFlushAndTheCloseEndANapAtOnce) {
    enum class Ender { Drain, Flush, Close };
    const struct {
        const char* what;
        Ender ender;
    } cases[] = {{"a drain", Ender::Drain}, {"a flush", Ender::Flush}, {"the close", Ender::Close}};
    for (const auto& c : cases) {
        Spooled s;
        ASSERT_NE(s.file, nullptr) << c.what;
        const std::string path = JSpoolFilePath(s.file);
        ASSERT_TRUE(s.StartNap()) << c.what;
        for (std::size_t size : {5000u, 7u, 300000u}) ASSERT_TRUE(s.Queue(size)) << c.what;
        watch.stretchTo = kDeadlineMs;
        SetEvent(watch.letGo);
        switch (c.ender) {
        case Ender::Drain:
            JSpoolFileDrain(s.file);
            EXPECT_TRUE(s.AllWritten()) << c.what; // at its return
            break;
        case Ender::Flush:
            JSpoolFileFlush(s.file);
            EXPECT_TRUE(Within([&] { return s.AllWritten(); })) << c.what;
            break;
        case Ender::Close: JSpoolFileClose(s.file, false); break;
        }
        ASSERT_EQ(WaitForSingleObject(watch.heldOver, kDeadlineMs), WAIT_OBJECT_0) << c.what;
        EXPECT_EQ(watch.heldResult.load(), DWORD{WAIT_OBJECT_0}) << c.what << " waited for the nap";
        if (c.ender == Ender::Close) s.file = OpenLeft(path);
        ASSERT_NE(s.file, nullptr) << c.what;
        EXPECT_EQ(JSpoolFileSize(s.file), s.expected.size()) << c.what;
        EXPECT_EQ(ReadBack(s.file, s.expected.size()), s.expected) << c.what;
        JSpoolFileClose(s.file, true);
    }
}

// Records that come seldom (at the recorder's default 3 fps) wake the
// writer each, and it sleeps after each, with no nap that would find
// nothing; once they come often again they are gathered in a nap.
TEST(SpoolFile, RecordsThatComeSeldomWakeTheWriterEachAndCostNoNap) {
    Spooled s;
    ASSERT_NE(s.file, nullptr);
    ASSERT_TRUE(Within([&] { return s.AllWrittenAndIdle(); }));
    const long naps = watch.naps.load(), wakes = watch.wakes.load();
    watch.sleptMs = 1000;
    for (int record = 1; record <= 2; ++record) {
        ASSERT_TRUE(s.Queue(500));
        EXPECT_EQ(watch.wakes.load(), wakes + record);
        ASSERT_TRUE(Within([&] { return s.AllWrittenAndIdle(); })) << record;
        EXPECT_EQ(watch.naps.load(), naps) << record;
    }
    watch.sleptMs = 0;
    ASSERT_TRUE(s.Queue(500));
    EXPECT_TRUE(Within([&] { return watch.naps > naps; }));
    EXPECT_TRUE(Within([&] { return s.AllWritten(); }));
    EXPECT_EQ(ReadBack(s.file, s.expected.size()), s.expected);
    JSpoolFileClose(s.file, true);
}

// An idle spool costs no wake-ups: the writer sleeps with no timer from the
// start, and once records stop, after at most a nap that finds nothing and
// the wait to push them to the disk, it sleeps so again.
TEST(SpoolFile, AnIdleWriterSleepsWithNoTimer) {
    Spooled s;
    ASSERT_NE(s.file, nullptr);
    ASSERT_TRUE(Within([&] { return s.AllWrittenAndIdle(); }));
    const long timed = watch.timedRests.load();
    watch.sleptMs = 0; // the record comes often: a nap follows it
    ASSERT_TRUE(s.Queue(2000));
    JSpoolFileDrain(s.file);
    EXPECT_TRUE(s.AllWritten());
    ASSERT_TRUE(Within([&] { return watch.untimedAfter > timed; }));
    EXPECT_LE(watch.untimedAfter.load() - timed, 2);
    JSpoolFileClose(s.file, true);
}

TEST(SpoolFile, EachSpoolHasANameOfItsOwn) {
    JSpoolFile* a = JSpoolFileCreate();
    JSpoolFile* b = JSpoolFileCreate();
    ASSERT_TRUE(a && b);
    EXPECT_STRNE(JSpoolFilePath(a), JSpoolFilePath(b));
    JSpoolFileClose(a, true);
    JSpoolFileClose(b, true);
}

TEST(SpoolFile, MomentsShowAsADateAndATime) {
    char text[64];
    JFormatMoment(JMomentNow(), text, sizeof text);
    SYSTEMTIME now;
    GetLocalTime(&now);
    EXPECT_NE(std::string(text).find(std::to_string(now.wYear)), std::string::npos) << text;
    EXPECT_NE(std::strchr(text, ':'), nullptr) << text;
}

// The local application-data folder where the user's profile lies, for as
// long as the object lives (the user's own setting comes back after).
class LocalAppDataAt {
  public:
    explicit LocalAppDataAt(const std::wstring& folder) {
        RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key_);
        DWORD type = 0, size = sizeof before_;
        had_ = RegQueryValueExW(key_, kValue, nullptr, &type, reinterpret_cast<BYTE*>(before_), &size) == ERROR_SUCCESS;
        beforeSize_ = size;
        beforeType_ = type;
        Set(folder.c_str(), static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t)), REG_EXPAND_SZ);
    }
    ~LocalAppDataAt() {
        if (had_) Set(before_, beforeSize_, beforeType_);
        else RegDeleteValueW(key_, kValue);
        RegCloseKey(key_);
    }

  private:
    static constexpr const wchar_t* kKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
    static constexpr const wchar_t* kValue = L"Local AppData";
    void Set(const wchar_t* text, DWORD size, DWORD type) {
        RegSetValueExW(key_, kValue, 0, type, reinterpret_cast<const BYTE*>(text), size);
    }
    HKEY key_ = nullptr;
    wchar_t before_[MAX_PATH] = L"";
    DWORD beforeSize_ = 0, beforeType_ = REG_EXPAND_SZ;
    bool had_ = false;
};

std::wstring Wide(const std::string& utf8) {
    std::wstring wide(utf8.size() + 1, L'\0');
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    wide.resize(n > 0 ? n - 1 : 0);
    return wide;
}

TEST(SpoolFile, AProfileFolderOutsideTheCodePageHoldsTheSpool) {
    ScratchDirectory scratch("spool-profile");
    const std::string folder = scratch.PathOf("Grüße-日本");
    ASSERT_TRUE(CreateDirectoryW(Wide(folder).c_str(), nullptr));
    const LocalAppDataAt profile(Wide(folder));
    wchar_t seen[MAX_PATH] = L"";
    ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, seen), S_OK);
    ASSERT_EQ(std::wstring(seen), Wide(folder)) << "the folder setting did not take";

    JSpoolFile* file = JSpoolFileCreate();
    ASSERT_NE(file, nullptr);
    const std::string path = JSpoolFilePath(file);
    EXPECT_EQ(path.rfind(folder + "\\Kintavo\\", 0), 0u) << path;
    const Bytes record = Pattern(100, 3);
    ASSERT_TRUE(JSpoolFileQueue(file, record, {}));
    JSpoolFileFlush(file);
    JSpoolFileDrain(file);
    EXPECT_EQ(JSpoolFileFault(file), JFileFailure::None);
    EXPECT_EQ(ReadBack(file, record.size()), record);
    EXPECT_NE(GetFileAttributesW(Wide(path).c_str()), INVALID_FILE_ATTRIBUTES) << path;
    JSpoolFileClose(file, false);

    JSpoolFile* left = OpenLeft(path);
    ASSERT_NE(left, nullptr) << "the start-up scan does not find " << path;
    JSpoolFileClose(left, true);
    EXPECT_EQ(GetFileAttributesW(Wide(path).c_str()), INVALID_FILE_ATTRIBUTES) << path;
    RemoveDirectoryW(Wide(folder + "\\Kintavo").c_str());
    RemoveDirectoryW(Wide(folder).c_str());
}

} // namespace
