#pragma once
// Wide texts. The program's "ANSI code page" is UTF-8 here; wide strings
// hold one code point per wchar_t (32 bits). Every conversion between the
// two goes through these functions.

#include <string>

namespace win {

// UTF-8 to wide. A byte that does not begin or continue a valid sequence
// (overlong forms, surrogates and values above U+10FFFF included) becomes
// U+FFFD; nothing is dropped silently.
std::wstring AnsiToWide(const std::string& text);
// Wide to UTF-8. A value that is no code point (a surrogate, above
// U+10FFFF) becomes U+FFFD.
std::string WideToAnsi(const std::wstring& text);

}  // namespace win
