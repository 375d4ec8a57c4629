// The last thing the program shows: the closing picture, centred with a third
// of the free height above it, up for 2000 ms before the event loop ends.
#pragma once

// Runs once Quit has decided to quit; a second call does nothing.
void RunQuitSequence();

// True from RunQuitSequence on.
bool Quitting();
