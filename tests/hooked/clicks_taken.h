// The left-button releases the program's thread has taken from its queue,
// for the scenarios that click somewhere and then check that the click
// changed nothing. A hook's message is sent, and sent messages are served
// before queued input, so a hook's answer alone does not show that a click
// made before it has been handled; a release counted here has been, by the
// time a hook answers, since the thread handles each message it takes
// before it serves the next sent one.
#pragma once

// Starts counting (the calling thread's queue); EndCountingClicks stops.
void CountClicksTaken();
void EndCountingClicks();

unsigned ClicksTaken();
