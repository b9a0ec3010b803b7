// The AddressSanitizer settings the test build's programs start with (an
// ASAN_OPTIONS variable set by hand still overrides them).
//
// The allocator keeps the memory a program has freed instead of handing its
// pages back to the system every few seconds: the play-through cases, the
// level checker and the unit tests free and take again the same large blocks
// (texture pages, level grids, draw lists) level after level, and each page
// handed back is a system call and a fresh page fault later. No check is
// affected: the quarantine, the poisoning and the leak check stay as they
// are.
extern "C" const char* __asan_default_options() { return "allocator_release_to_os_interval_ms=-1"; }
