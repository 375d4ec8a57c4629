// The recorder's main sequence: sets up every recorder subsystem in a fixed
// order and then runs the event loop until the program quits.
#pragma once

void MainSequence();
