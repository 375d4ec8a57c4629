#!/usr/bin/env bash
# kintavo.exe as shipped carries none of the tests' ways in: the hook
# window's class and the test variables' names are nowhere in the file (as
# single-byte or UTF-16 text), it holds no file write limit, it imports no
# environment lookup, and while
# it runs there is no hook window and the heap variables change nothing: it
# starts, slides its panel in and quits with 0. The hooked test build beside
# it holds each of these, so every check here can fail.
. "$(dirname "$0")/lib.sh" "$@"

shipped=$e2e_exe
hooked=$(dirname "$e2e_exe")/kintavo-hooked.exe
[ -f "$hooked" ] || e2e_fail "no hooked build at $hooked"
marks=(KintavoTestHooks KINTAVO_TEST_HEAP_FAILS_AFTER_MS KINTAVO_TEST_HEAP_CAP_BYTES KINTAVO_TEST_)

# The files: every mark in the hooked build, none in kintavo.exe.
/usr/bin/python3 - "$shipped" "$hooked" "${marks[@]}" <<'PY' || e2e_fail "the files' texts"
import sys
shipped, hooked = (open(path, "rb").read() for path in sys.argv[1:3])
ok = True
for mark in sys.argv[3:]:
    forms = (mark.encode(), mark.encode("utf-16-le"))
    if not any(form in hooked for form in forms):
        print(f"the hooked build lacks {mark!r}: the check would prove nothing")
        ok = False
    if any(form in shipped for form in forms):
        print(f"kintavo.exe holds {mark!r}")
        ok = False
sys.exit(0 if ok else 1)
PY
# The tests' full disk: the Windows test program writes documents through a
# disk that fills at a limit it sets; kintavo.exe has neither the limit nor
# its setter (its symbol table names every function it holds).
tests_program=$(dirname "$e2e_exe")/kintavo_win_tests.exe
symbols() { i686-w64-mingw32-nm "$1" 2>/dev/null | grep -cE "$2"; }
[ "$(symbols "$tests_program" 'SetFileWriteLimit')" -gt 0 ] ||
  e2e_fail "the test program has no write limit: the check would prove nothing"
[ "$(symbols "$shipped" 'JFileDiskWrite')" -gt 0 ] || e2e_fail "kintavo.exe has no symbol table: the check would prove nothing"
[ "$(symbols "$shipped" 'SetFileWriteLimit|[wW]riteLimit')" -eq 0 ] || e2e_fail "kintavo.exe holds a file write limit"

imports() { i686-w64-mingw32-objdump -p "$1" | grep -ciE '\b(GetEnvironmentVariable[AW]?|_?w?getenv(_s)?)$'; }
[ "$(imports "$hooked")" -gt 0 ] || e2e_fail "the hooked build imports no environment lookup: the check would prove nothing"
[ "$(imports "$shipped")" -eq 0 ] || e2e_fail "kintavo.exe imports an environment lookup"

# Message-only windows while the program runs: the hook window in the
# hooked build, none in kintavo.exe.
running_message_windows() {
  e2e_wait_main_window
  e2e_wait_panel_rest
  e2e_drive message-windows | tr -d '\r' | sort >"$E2E_OUT/$1.txt"
  e2e_close_box
  e2e_expect_exit 0
}
e2e_exe=$hooked
e2e_start
running_message_windows hooked
grep -qx KintavoTestHooks "$E2E_OUT/hooked.txt" || e2e_fail "no hook window in the hooked build: the check would prove nothing"

# The heap variables at their harshest: the hooked build would fail every
# request from the start.
e2e_exe=$shipped
KINTAVO_TEST_HEAP_FAILS_AFTER_MS=0 KINTAVO_TEST_HEAP_CAP_BYTES=0 e2e_start
running_message_windows shipped
grep -qx KintavoTestHooks "$E2E_OUT/shipped.txt" && e2e_fail "kintavo.exe has a hook window"
# Nothing else of the hooked build's own either: what the window system
# gives every program is alike in both.
extra=$(comm -13 <(grep -vx KintavoTestHooks "$E2E_OUT/hooked.txt") "$E2E_OUT/shipped.txt")
[ -z "$extra" ] || e2e_fail "kintavo.exe has message windows the hooked build lacks: $extra"
e2e_pass
