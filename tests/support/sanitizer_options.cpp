// Options of the sanitizer build's test programs. AddressSanitizer reads
// them before the environment's ASAN_OPTIONS, which can still change them.
#if defined(__SANITIZE_ADDRESS__)

extern "C" const char* __asan_default_options() {
  // LeakSanitizer follows the dynamic thread-local storage of the libraries
  // opened at run time by intercepting __tls_get_addr. With this toolchain
  // (GCC 12, glibc 2.36) the record it keeps of Mesa's LLVM reads as garbage
  // at exit in some memory layouts (which the environment's size alone can
  // change), and its leak check crashes ("Tracer caught signal 11") after
  // every drawing test has passed. Without the interception those blocks are
  // not scanned; they belong to the GL driver, not to the game.
  return "intercept_tls_get_addr=0";
}

#endif
