/*
 * Defines the single animation stream that the program's parts share.
 */
#include "app/animation.h"

AnimationStream animationStream;
