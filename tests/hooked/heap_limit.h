// The hooked build's heap limit: with KINTAVO_TEST_HEAP_FAILS_AFTER_MS set
// to a number of milliseconds, every heap request made that long after
// framework start or later fails, so the end-to-end tests can run the
// out-of-memory path of the real program. With KINTAVO_TEST_HEAP_CAP_BYTES
// set, the heap holds at most that many bytes more than at start, blocks
// given back making room again; once it has refused a request it holds no
// more than it held then (a recording runs into it, and what follows lives
// on what is given back). Without either nothing changes.
#pragma once

// Wraps the installed seam's heap when a variable is set (framework start,
// right after the Windows seam).
void ApplyTestHeapLimit();
