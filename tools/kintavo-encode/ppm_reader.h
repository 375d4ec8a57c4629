// Binary PPM (P6) images read one after another from a stream, as
// `ffmpeg -f image2pipe -vcodec ppm` and the netpbm tools write them.
#pragma once

#include <cstdint>
#include <string>

#include "tools/kintavo-encode/input_buffer.h"

struct PpmHeader {
    int width = 0;
    int height = 0;
};

enum class PpmRead { Image, End, Bad };

// The largest width or height accepted: the capture area's sizes are 16-bit
// signed.
constexpr int kPpmMaxSide = 32767;

// Reads the header of the next image. Whitespace before it is skipped; End
// when nothing else remains. Bad, with a one-line `problem`, for anything
// but P6 with maxval 255 and sides from 1 to kPpmMaxSide, and when the input
// cannot be read.
PpmRead ReadPpmHeader(InputBuffer& in, PpmHeader& header, std::string& problem);
