/*
 * Turns UTF-16 text and GUIDs into byte text, and byte text back into GUIDs, with UTF-16 as the
 * middle step.
 */
#include "gdip/Conversions.h"

#include <objbase.h>

std::string WideToText(const wchar_t* text) {
    if (!text)
        return {};
    const int size = WideCharToMultiByte(CP_OEMCP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // 0 means failure and 1 a lone terminator, since the length -1 makes the count include the
    // null: "AB" gives 3.
    if (size <= 1)
        return {};
    std::string result(size, '\0');
    WideCharToMultiByte(CP_OEMCP, 0, text, -1, result.data(), size, nullptr, nullptr);
    result.resize(size - 1);
    return result;
}

std::string GuidToText(const GUID& guid) {
    wchar_t buffer[78] = {};
    StringFromGUID2(guid, buffer, 78);
    return WideToText(buffer);
}

GUID TextToGuid(std::string_view text) {
    GUID guid{};
    std::wstring wide = AnsiToWide(text);
    CLSIDFromString(wide.c_str(), &guid);
    return guid;
}
