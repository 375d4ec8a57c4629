// The countdown and pause pictures over the capture area, drawn on the
// screen port, and the platform services the recording uses.
#pragma once

// Program start: loads the pictures 512, 513, 514 and 517, hands the
// recording its keys, beep, wait and pictures, and starts the hot-key poll.
void LoadCountdownPictures();
