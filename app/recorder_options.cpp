#include "app/recorder_options.h"

RecorderOptions recorderOptions;

void ResetRecorderOptions() { recorderOptions = RecorderOptions{}; }
