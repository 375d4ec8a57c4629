// Command line of kintavo-encode: the control panel's capture options plus
// the input files and the output file.
#pragma once

#include <string>
#include <vector>

struct EncodeOptions {
    int fps = 3;             // frames were taken 1000 / fps ms apart
    int sizePercent = 100;   // 25, 44 or 100
    bool transparency = true;
    bool timing = true;
    bool loop = true;
    bool border = true;
    bool explorer = false;
    bool optimize = false;   // the lossless size pass over the recorder's GIF
    bool exactColours = false; // --colours exact: the screen's colours, not the cube's
    std::string user;        // the name in the comment, when userGiven
    bool userGiven = false;
    std::string output;      // empty: standard output
    std::vector<std::string> inputs; // empty: standard input; "-" is standard input too
    bool help = false;
};

// Parses argv[1..argc-1]. Returns false with a one-line `problem` (no
// program name, no newline) when an option is unknown or has a bad value.
bool ParseEncodeOptions(int argc, const char* const* argv, EncodeOptions& options,
                        std::string& problem);

// The --help text.
const char* EncodeUsage();
