// Linked into every program of a sanitizer build (QF_SANITIZE=ON): the test programs, and the game
// that some tests start, whether run by CTest or by hand. Options set in ASAN_OPTIONS, LSAN_OPTIONS
// or UBSAN_OPTIONS still override these defaults.
extern "C" {

// Libraries stay mapped once loaded. The GL driver (Mesa) and the X libraries that SDL loads are
// unloaded when a window closes; the leak check at exit could then no longer scan their globals
// and would report every block they still hold as a leak of ours, with stacks it cannot name.
int dlclose(void*) { return 0; }

// suppressions: leaks inside system libraries that no test can free.
// intercept_tls_get_addr=0: this sanitizer's own record of dynamic TLS blocks goes wrong with
// Mesa's, and the leak check then crashes at exit ("Tracer caught signal 11") now and then. The
// blocks are still found through each thread's TLS vector, which is scanned.
const char* __lsan_default_options() { return "suppressions=" QF_LSAN_SUPPRESSIONS ":intercept_tls_get_addr=0"; }

const char* __ubsan_default_options() { return "print_stacktrace=1"; }
}
