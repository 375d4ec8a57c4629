// A test hook: with KINTAVO_TEST_HEAP_FAILS_AFTER_MS set to a number of
// milliseconds, every heap request made that long after framework start or
// later fails, so the end-to-end tests can run the out-of-memory path of
// the real program. Without the variable nothing changes.
#pragma once

// Wraps the installed seam's heap when the variable is set (framework start,
// right after the Windows seam).
void JApplyTestHeapLimit();
