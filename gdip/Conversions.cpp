#include "gdip/Conversions.h"

#include <objbase.h>

std::wstring AnsiToWide(std::string_view text) {
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    std::wstring wide(length, L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string WideToText(const wchar_t* text) {
    if (!text)
        return {};
    const int size = WideCharToMultiByte(CP_OEMCP, 0, text, -1, nullptr, 0, nullptr, nullptr);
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
