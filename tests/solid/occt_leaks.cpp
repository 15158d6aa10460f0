// OpenCASCADE's STEP reader keeps tables it never frees, and its own allocator hides where they
// come from; the leak checker of the sanitized build is told to leave its libraries alone.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libTKernel\nleak:libTKXSBase\nleak:libTKSTEP\n";
}
