// The current animation: its GIF bytes, one stream for the whole run.
#pragma once

#include "gif/animation_stream.h"

extern AnimationStream animationStream;
