#pragma once
// The one place where UTF-8 text and wide text meet. Invalid UTF-8 bytes
// become U+FFFD; wide characters outside Unicode become U+FFFD as well.

#include <string>

std::wstring Utf8ToWide(const std::string& text);
std::string WideToUtf8(const std::wstring& text);
