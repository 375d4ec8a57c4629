/*
 * Turns the command line into an EncodeOptions. ParseEncodeOptions walks the arguments once, looks
 * each option up by name in two constant tables, one for flags and one for options with a value,
 * and stores the result through the row's member pointer or store function. The first argument
 * that fails ends the walk with a one-line problem. An option given twice keeps its last value,
 * while input files add up in the order given. No file is opened or checked here.
 */
#include "tools/kintavo-encode/options.h"

#include <cstring>

namespace {

// The defaults and limits in this text are typed by hand: they repeat the initial values of
// EncodeOptions and the ranges in the store functions, so a change there needs one here.
constexpr const char* kUsage =
    "Usage: kintavo-encode [options] [FILE...]\n"
    "\n"
    "Runs binary PPM frames (P6, maxval 255, all of one size, concatenated)\n"
    "through Kintavo's capture pipeline in true-colour mode and writes the GIF\n"
    "that the recorder would write for them. Frames come from the FILEs in\n"
    "order (each may hold several frames), or from standard input when no FILE\n"
    "is given or a FILE is \"-\"; for example\n"
    "  ffmpeg -i in.mp4 -f image2pipe -vcodec ppm - | kintavo-encode -o out.gif\n"
    "\n"
    "Options (defaults as on the recorder's control panel):\n"
    "  --fps N            frames were taken 1000/N ms apart, N from 1 to 1000\n"
    "                     (default 3); frame i counts as taken at i*1000/N ms\n"
    "  --size 25|44|100   recording size in percent of the area (default 100)\n"
    "  --colours cube|exact\n"
    "                     cube: every pixel in the fixed 216-colour cube (the\n"
    "                     default); exact (\"Exact Colours\"): a frame's colours\n"
    "                     as they are while its rectangle holds at most 255,\n"
    "                     else a median-cut palette of 255 (no dithering)\n"
    "  --no-transparency  no interframe transparency\n"
    "  --no-timing        every frame delay 0 (\"Record Timing Info\" off)\n"
    "  --no-loop          no looping block\n"
    "  --no-border        no one-pixel border around the picture\n"
    "  --explorer         \"Explorer 2.0 Compatible\": every frame starts at 0,0\n"
    "  --user NAME        the name in the comment (default Anonymous)\n"
    "  --optimize         a smaller GIF showing the very same frames, as the\n"
    "                     recorder saves it: colour table fitted to the colours\n"
    "                     used, frames cut to what they change, unchanged pixels\n"
    "                     transparent or in colour, whichever is shorter (the\n"
    "                     plain GIF when that is no larger)\n"
    "  -o FILE            write the GIF to FILE; \"-\" or no -o: standard output\n"
    "                     (refused when it is a terminal)\n"
    "  -h, --help         show this text\n"
    "\n"
    "Identical frames add no frame; each frame's delay is the time until the\n"
    "next frame was taken, the last one's the frame period, in hundredths of\n"
    "a second that add up: the delays up to any frame make the time it was\n"
    "taken, rounded to the nearest hundredth (each at most 655.35 s).\n"
    "At 25% and 44% a width or height that is not a multiple of 2 or 3 is\n"
    "trimmed by the recorder's area rule (alternately one column or row on\n"
    "the left/top and the right/bottom).\n"
    "\n"
    "FILE is opened before the first frame is read, so one that cannot be\n"
    "written fails at once, and receives the GIF only after every frame was\n"
    "read: a regular FILE (a symbolic link is followed) through a temporary\n"
    "file beside it that is renamed over it and keeps its permissions (and\n"
    "owner and group, where the user may set them), a FILE with other hard\n"
    "links in place, a device, FIFO or socket directly (standard output by\n"
    "any name as \"-\"). A FILE the user may not write is refused.\n"
    "Bad input (not P6, another maxval, a truncated frame, a frame of another\n"
    "size, a width or height of 0 or above 32767, an input that cannot be\n"
    "read) or a bad option prints one line naming the problem and the frame\n"
    "on standard error, exits with code 2 and leaves no output file (an\n"
    "existing FILE stays as it was). An output that cannot be written, or a\n"
    "GIF larger than the tool can hold, exits with code 1 and also leaves\n"
    "no file.\n";

// A whole decimal number from lo to hi, nothing else.
bool ParseNumber(const char* text, int lo, int hi, int& value) {
    // Without this an empty text would leave v at 0 and pass wherever lo is 0 or less.
    if (*text == 0) return false;
    long v = 0;
    for (const char* p = text; *p; ++p) {
        // Signs, spaces and points are refused too, so "+5" and "5.0" fail; leading zeros pass,
        // "007" being 7.
        if (*p < '0' || *p > '9') return false;
        v = v * 10 + (*p - '0');
        // Checked after each digit, so a long row of digits cannot overflow: with hi 1000, v never
        // gets past 10009. This needs hi well below a tenth of the range of long.
        if (v > hi) return false;
    }
    if (v < lo) return false;
    // Written only on success, so a refused text leaves the caller's field as it was.
    value = static_cast<int>(v);
    return true;
}

// An option with a value. The store function both checks the text and writes the fields, so the
// parser needs no case per option.
struct ValueOption {
    const char* name;
    // Stores the value; false when it is not acceptable.
    bool (*store)(const char* value, EncodeOptions& options);
    const char* expected; // completes "NAME needs ..."
};

// An option whose mere presence stores `value` in `field`; the --no-... rows store false over a
// default of true.
struct FlagOption {
    const char* name;
    bool EncodeOptions::*field;
    bool value;
};

bool StoreFps(const char* value, EncodeOptions& o) { return ParseNumber(value, 1, 1000, o.fps); }
bool StoreSize(const char* value, EncodeOptions& o) {
    int percent = 0;
    if (!ParseNumber(value, 25, 100, percent)) return false;
    // The range above lets 30 through; only the three sizes get past this line.
    if (percent != 25 && percent != 44 && percent != 100) return false;
    o.sizePercent = percent;
    return true;
}
bool StoreColours(const char* value, EncodeOptions& o) {
    if (std::strcmp(value, "cube") != 0 && std::strcmp(value, "exact") != 0) return false;
    o.exactColours = std::strcmp(value, "exact") == 0;
    return true;
}
bool StoreUser(const char* value, EncodeOptions& o) {
    o.user = value;
    // An empty name is accepted, so this flag is what tells it from no --user at all.
    o.userGiven = true;
    return true;
}
bool StoreOutput(const char* value, EncodeOptions& o) {
    // An empty output means standard output in EncodeOptions, so an empty file name must not get
    // that far.
    if (*value == 0) return false;
    o.output = std::strcmp(value, "-") == 0 ? "" : value; // as for the input, "-" is standard output
    return true;
}

constexpr ValueOption kValueOptions[] = {
    {"--fps", StoreFps, "a whole number from 1 to 1000"},
    {"--size", StoreSize, "25, 44 or 100"},
    {"--colours", StoreColours, "cube or exact"},
    {"--user", StoreUser, "a name"},
    {"-o", StoreOutput, "a file name"},
};

constexpr FlagOption kFlagOptions[] = {
    {"--no-transparency", &EncodeOptions::transparency, false},
    {"--no-timing", &EncodeOptions::timing, false},
    {"--no-loop", &EncodeOptions::loop, false},
    {"--no-border", &EncodeOptions::border, false},
    {"--explorer", &EncodeOptions::explorer, true},
    {"--optimize", &EncodeOptions::optimize, true},
    {"--help", &EncodeOptions::help, true},
    {"-h", &EncodeOptions::help, true},
};

// Matches "NAME" or "NAME=value" (long options only); sets `inlineValue`.
bool Matches(const char* arg, const char* name, const char*& inlineValue) {
    std::size_t n = std::strlen(name);
    // Compares only the length of the name; the character after it decides below.
    if (std::strncmp(arg, name, n) != 0) return false;
    if (arg[n] == 0) {
        inlineValue = nullptr;
        return true;
    }
    // The second dash marks a long name: "--fps=5" gives "5", but "-o=x" does not match.
    if (arg[n] == '=' && name[1] == '-') {
        inlineValue = arg + n + 1;
        return true;
    }
    // A longer word that merely starts with the name, such as "--no-loops", is no match, so the
    // order of the table rows does not matter.
    return false;
}

} // namespace

const char* EncodeUsage() { return kUsage; }

bool ParseEncodeOptions(int argc, const char* const* argv, EncodeOptions& options,
                        std::string& problem) {
    // Values from an earlier call must not carry over. After a failure the options before the bad
    // one remain stored.
    options = EncodeOptions{};
    bool onlyFiles = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // After "--" even "-x" or a second "--" is a file name. An empty argument also lands here,
        // as it has no leading dash.
        if (onlyFiles || arg[0] != '-' || std::strcmp(arg, "-") == 0) {
            options.inputs.emplace_back(arg);
            continue;
        }
        if (std::strcmp(arg, "--") == 0) {
            onlyFiles = true;
            continue;
        }
        bool known = false;
        for (const FlagOption& flag : kFlagOptions) {
            const char* inlineValue = nullptr;
            if (!Matches(arg, flag.name, inlineValue)) continue;
            // "--no-loop=0" is refused here rather than taken as plain "--no-loop".
            if (inlineValue) {
                problem = std::string(flag.name) + " takes no value";
                return false;
            }
            options.*flag.field = flag.value;
            known = true;
            break;
        }
        for (const ValueOption& option : kValueOptions) {
            // Ends the search after a matching flag as well as after a value stored in the
            // previous round.
            if (known) break;
            const char* value = nullptr;
            if (!Matches(arg, option.name, value)) continue;
            if (!value) {
                if (i + 1 >= argc) {
                    problem = std::string(option.name) + " needs " + option.expected;
                    return false;
                }
                // Takes the next argument whatever it looks like, so "-o -" works and "--user
                // --no-loop" sets the name "--no-loop". Advancing i keeps the value from being
                // read again as a file or option.
                value = argv[++i];
            }
            if (!option.store(value, options)) {
                // For "--size=30" this gives: --size needs 25, 44 or 100, not '30'.
                problem = std::string(option.name) + " needs " + option.expected + ", not '" +
                          value + "'";
                return false;
            }
            known = true;
        }
        if (!known) {
            problem = std::string("unknown option '") + arg + "' (see --help)";
            return false;
        }
    }
    return true;
}
