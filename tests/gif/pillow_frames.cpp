/*
 * Gets Pillow's view of a GIF by writing the bytes to a temporary file and having a python3 child
 * process print each frame's RGB bytes as one line of hex, which is split into strings. RgbHex
 * spells expected pixels with the same lowercase digits, so a test can compare the two as plain
 * strings.
 */
#include "tests/gif/pillow_frames.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include <gtest/gtest.h>

std::vector<std::string> PillowFrames(const std::vector<std::uint8_t>& file) {
    // A name of this process's own: test binaries may run side by side.
    static int files = 0;
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
        ("kintavo-pillow-" + std::to_string(getpid()) + "-" + std::to_string(++files) + ".gif");
    // The unnamed stream closes at the end of this statement, so the file is complete before
    // Python opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                static_cast<std::streamsize>(file.size()));
    const std::string command = "/usr/bin/python3 -c \"import sys; from PIL import Image, ImageSequence; "
                                "[print(f.convert('RGB').tobytes().hex()) for f in "
                                "ImageSequence.Iterator(Image.open(sys.argv[1]))]\" " + path.string();
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char chunk[4096];
    for (std::size_t n; pipe && (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, n);
    EXPECT_TRUE(pipe && pclose(pipe) == 0) << "Pillow failed";
    std::filesystem::remove(path);
    std::vector<std::string> frames;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) frames.push_back(line);
    return frames;
}

std::string RgbHex(const std::vector<std::uint32_t>& picture) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (std::uint32_t rgb : picture)
        for (int shift = 20; shift >= 0; shift -= 4) hex += kDigits[(rgb >> shift) & 15];
    return hex;
}
