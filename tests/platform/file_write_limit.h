// A disk that fills: the Windows tests' own JFileDiskWrite writes to the
// real disk until a limit is reached, then fails as a full disk does.
#pragma once

#include <cstdint>

// From now on document writes fail as on a full disk once `bytes` more
// bytes were written (the write that crosses the limit writes what fits).
// Negative: no limit (the default).
void SetFileWriteLimit(std::int64_t bytes);
