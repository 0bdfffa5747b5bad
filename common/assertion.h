#pragma once
// Internal invariants. A broken one stops the program with a message that
// names the expression, the source file and the line; it is never compiled
// out, because a console run that went past a broken invariant would write
// wrong data into a phone.

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void AssertionFailed(const char* expression, const char* file, int line) {
  std::fprintf(stderr, "Assertion failed: %s, file %s, line %d\n", expression, file, line);
  std::fflush(stderr);
  std::abort();
}

#define KESTRIN_ASSERT(expression) \
  ((expression) ? static_cast<void>(0) : ::AssertionFailed(#expression, __FILE__, __LINE__))
