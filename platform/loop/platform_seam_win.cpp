// The platform seam on Windows: the process heap, the millisecond tick, the module's
// string resources, the display's depth and system palette, the screen grab.
#include <windows.h>

#include "core/platform_seam.h"
#include "platform/screen/screen_context.h"
#include "platform/screen/screen_grab.h"

namespace {

void* HeapAllocate(void*, std::size_t bytes) { return HeapAlloc(GetProcessHeap(), 0, bytes ? bytes : 1); }
void* HeapResize(void*, void* block, std::size_t bytes) {
    if (!block) return HeapAllocate(nullptr, bytes);
    return HeapReAlloc(GetProcessHeap(), 0, block, bytes ? bytes : 1);
}
void HeapRelease(void*, void* block) {
    if (block) HeapFree(GetProcessHeap(), 0, block);
}
// Milliseconds since the system started, counted by the performance counter
// from the tick count read at the first call. Under Wine the tick count is
// refreshed by the server and lags by several milliseconds while the
// process is busy; on Windows it moves in steps of about 16 ms. Either way a
// period scheduled from it comes round late.
struct TickSource {
    DWORD base = GetTickCount();
    LARGE_INTEGER start{}, perSecond{};
    TickSource() {
        QueryPerformanceFrequency(&perSecond);
        QueryPerformanceCounter(&start);
    }
};

std::uint32_t Tick(void*) {
    static const TickSource source;
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    const auto elapsed = static_cast<ULONGLONG>(now.QuadPart - source.start.QuadPart);
    const auto perSecond = static_cast<ULONGLONG>(source.perSecond.QuadPart);
    // In two parts, so that the product cannot overflow however fast the counter runs.
    return source.base + static_cast<std::uint32_t>(elapsed / perSecond * 1000 + elapsed % perSecond * 1000 / perSecond);
}
int LoadText(void*, unsigned id, char* buffer, int capacity) {
    if (capacity <= 0) return 0;
    int n = LoadStringA(GetModuleHandleA(nullptr), id, buffer, capacity);
    if (n <= 0) buffer[0] = 0;
    return n > 0 ? n : 0;
}
// Planes times bits, except that a 16-colour device counts as 4 bits and a
// device of at most two colours and one bit as 1.
int DisplayDepth(void*) {
    JScreenContext screen;
    if (!screen.get()) return 0;
    int bits = GetDeviceCaps(screen.get(), BITSPIXEL) * GetDeviceCaps(screen.get(), PLANES);
    int colours = GetDeviceCaps(screen.get(), NUMCOLORS);
    if (colours == 16) return 4;
    if (colours >= 0 && colours <= 2 && bits <= 1) return 1;
    return bits;
}

int SystemPalette(void*, int first, int count, std::uint8_t* rgb) {
    if (first < 0 || count <= 0 || first + count > 256) return 0;
    JScreenContext screen;
    if (!screen.get()) return 0;
    PALETTEENTRY entries[256];
    int n = static_cast<int>(GetSystemPaletteEntries(screen.get(), first, count, entries));
    for (int i = 0; i < n; ++i) {
        rgb[3 * i] = entries[i].peRed;
        rgb[3 * i + 1] = entries[i].peGreen;
        rgb[3 * i + 2] = entries[i].peBlue;
    }
    return n;
}
bool GrabScreen(void*, int x, int y, bool withCursor, JDibImage* image) {
    return image && JGrabScreen(x, y, withCursor, *image);
}
[[noreturn]] void Exit(void*, int code) { ExitProcess(static_cast<UINT>(code)); }

// The program's key under the current user's registry hive.
constexpr char kSettingsKey[] = "Software\\Kintavo";

class RegistryKey {
  public:
    explicit RegistryKey(bool create) {
        LONG result = create ? RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_SET_VALUE,
                                               nullptr, &key_, nullptr)
                             : RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_QUERY_VALUE, &key_);
        if (result != ERROR_SUCCESS) key_ = nullptr;
    }
    ~RegistryKey() {
        if (key_) RegCloseKey(key_);
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    HKEY get() const { return key_; }

  private:
    HKEY key_ = nullptr;
};

// A value longer than the buffer is cut to it, as a resource text is.
bool ReadSetting(void*, const char* name, char* buffer, int capacity) {
    if (capacity <= 0) return false;
    buffer[0] = 0;
    RegistryKey key(false);
    if (!key.get()) return false;
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key.get(), name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
        return false;
    BYTE* value = static_cast<BYTE*>(HeapAlloc(GetProcessHeap(), 0, size + 1));
    if (!value) return false;
    bool read = RegQueryValueExA(key.get(), name, nullptr, &type, value, &size) == ERROR_SUCCESS && type == REG_SZ;
    if (read) {
        // A stored value need not carry its terminator.
        value[size] = 0;
        lstrcpynA(buffer, reinterpret_cast<const char*>(value), capacity);
    }
    HeapFree(GetProcessHeap(), 0, value);
    return read;
}

bool WriteSetting(void*, const char* name, const char* value) {
    RegistryKey key(true);
    if (!key.get()) return false;
    return RegSetValueExA(key.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                          static_cast<DWORD>(lstrlenA(value) + 1)) == ERROR_SUCCESS;
}

} // namespace

void JInstallWindowsSeam() {
    JInstallPlatformSeam({nullptr, HeapAllocate, HeapResize, HeapRelease, Tick, LoadText, DisplayDepth, SystemPalette,
                          GrabScreen, Exit, ReadSetting, WriteSetting});
}
