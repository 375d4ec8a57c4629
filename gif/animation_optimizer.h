// The lossless size pass over an animation as the recorder writes it. Every
// frame shows exactly the picture it showed before, for as long; the file
// gets smaller from a colour table fitted to the colours shown (the most
// shown first), rectangles cut to the pixels that change what is shown, the
// unchanged pixels written in whichever of three ways encodes shortest
// (UnchangedAs), a code size and a transparent index fitted to each frame,
// and a full code table kept for as long as it serves.
// The whole is kept only when it is smaller than the plain file.
//
// Every buffer comes from the heap through the memory manager's requests
// that may fail; a refusal ends the pass, never the program.
#pragma once

#include <cstdint>


struct AnimationStream;

enum class OptimizeResult : std::uint8_t {
    Smaller,    // `optimized` holds the smaller animation
    NotSmaller, // the plain animation is as small: write it
    NoMemory,   // the heap could not hold the pass: write the plain animation
    Unreadable, // `plain` is not an animation as the recorder writes it
};

// What the pass may do; all of it unless a measurement turns parts off.
struct OptimizeChoices {
    bool cutRectangles = true; // else each frame keeps the plain frame's rectangle
    bool fitEachFrame = true;  // per frame the smallest code size and a free transparent index
    bool keepFullTable = true; // a full code table kept while it serves, rather than cleared at once
    // Ways to write the unchanged pixels (UnchangedAs), each tried when on:
    bool stretches = true;      // by stretch
    bool allTransparent = true; // all transparent
    bool opaque = true;         // all their colour (also when no other way applies)
};

// Told after each frame of the plain animation: `done` of `total` frames.
struct OptimizeProgress {
    void* user = nullptr;
    void (*frameDone)(void* user, std::uint32_t done, std::uint32_t total) = nullptr;
};

// Rewrites `plain` (without a trailer) into `optimized`, which the caller
// has Reset and which receives appends only (the caller Disposes it). Frame
// rectangles start at 0, 0 when `originAtZero`. An animation in exact
// colours (local tables) is composed in colours and only cut to the
// changes; the choices apply to the others.
OptimizeResult OptimizeAnimation(const AnimationStream& plain, bool originAtZero, AnimationStream& optimized,
                                 const OptimizeChoices& choices = {}, const OptimizeProgress& progress = {});
