# Tests that load the game's native library into a JVM.
#
# vz_jvm_test(NAME PASSED_TEXT): -Xcheck:jni reports misuse of JNI (a call
# with an exception pending, a bad reference) as warnings, and any of them,
# or a line with FAILED, fails the test; it passes on PASSED_TEXT. Under the
# sanitizers the JVM, which is not instrumented, gets their runtime first,
# and its own use of SIGSEGV and its never-freed memory are left alone.
function(vz_jvm_test name passed_text)
  set_tests_properties(${name} PROPERTIES
    PASS_REGULAR_EXPRESSION "${passed_text}"
    FAIL_REGULAR_EXPRESSION "WARNING in native method|FATAL ERROR in native method|FAILED")
  if(VZ_SANITIZE)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
      OUTPUT_VARIABLE vz_libasan OUTPUT_STRIP_TRAILING_WHITESPACE)
    set_property(TEST ${name} PROPERTY ENVIRONMENT
      "LD_PRELOAD=${vz_libasan}"
      "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1:use_sigaltstack=0")
  endif()
endfunction()
