#pragma once

// Text and GUID conversions at the border between the program's GBK text and
// GDI+'s UTF-16.

#include "platform/Platform.h"

#include <windows.h>

#include <string>
#include <string_view>

// The length GDI+ is given for converted text: up to its first null.
inline INT WideLength(const std::wstring& text) {
    return lstrlenW(text.c_str());
}
// UTF-16 to text through the OEM code page (936 on a Chinese system, as the
// ANSI one); a null pointer gives the empty text.
std::string WideToText(const wchar_t* text);
// "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}": braces, upper-case hexadecimal.
std::string GuidToText(const GUID& guid);
// The GUID the text names; a text that does not parse gives what
// CLSIDFromString left in a zeroed GUID.
GUID TextToGuid(std::string_view text);
