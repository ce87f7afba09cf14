/*
 * Makes GDI+ fonts and font families from names, GDI fonts, DCs and font collections, and reads
 * their properties back. The creating methods hand a flat function to Create or CreateInto, and
 * the new handle reaches the wrapper through OnHandleSet. A font made by family name goes through
 * a temporary family, while a GDI font is first read into a LOGFONTA in a scratch block. Families
 * listed by a collection are marked as borrowed, so Delete drops their handle without freeing it.
 */
#include "gdip/Font.h"

#include "gdip/Conversions.h"
#include "gdip/Graphics.h"

#include <algorithm>
#include <cwchar>

namespace {

// Reads the LOGFONTA of a GDI font into a GDI+ scratch block and hands it to
// use, null when it cannot be read; the block is freed after use.
template <class Use> bool WithLogfontA(HGDIOBJ font, Use use) {
    void* block = GdipObject::Alloc(sizeof(LOGFONTA));
    // GetObjectA answers 0 on failure, and a failed allocation skips it; in both cases use still
    // runs, with null, so the caller decides what to fall back on.
    const bool read = block && GetObjectA(font, sizeof(LOGFONTA), block) != 0;
    // The pointer is good until this call returns, so use must finish with the record and not keep
    // it.
    const bool result = use(read ? static_cast<const LOGFONTA*>(block) : nullptr);
    GdipObject::Free(block);
    return result;
}

} // namespace

void GdipFontFamily::OnHandleSet(void* handle) {
    family_ = static_cast<Gdiplus::GpFontFamily*>(handle);
    // A handle made later into the same wrapper counts as owned; the collection therefore has to
    // set the flag after SetHandle, not before.
    collectionOwned_ = false;
}

bool GdipFontFamily::Delete() {
    // A borrowed family is dropped without the flat delete; SetHandle clears the pointer and the
    // flag, and the call reports Ok.
    if (family_ && collectionOwned_) {
        SetHandle(nullptr);
        return Report(Gdiplus::Ok);
    }
    return DeleteWith(family_, Flat::GdipDeleteFontFamily);
}

bool GdipFontFamily::CreateFontFamilyFromName(std::string_view name,
                                              const GdipFontCollection& collection) {
    return CreateFontFamilyFromName(AnsiToWide(name), collection);
}

bool GdipFontFamily::CreateFontFamilyFromName(const std::wstring& name,
                                              const GdipFontCollection& collection) {
    return Create<Gdiplus::GpFontFamily>([&](Gdiplus::GpFontFamily** family) {
        return Flat::GdipCreateFontFamilyFromName(name.c_str(), NativeOf(collection), family);
    });
}

bool GdipFontFamily::GetGenericFontFamilySansSerif() {
    return Create<Gdiplus::GpFontFamily>(Flat::GdipGetGenericFontFamilySansSerif);
}

bool GdipFontFamily::GetGenericFontFamilySerif() {
    return Create<Gdiplus::GpFontFamily>(Flat::GdipGetGenericFontFamilySerif);
}

bool GdipFontFamily::GetGenericFontFamilyMonospace() {
    return Create<Gdiplus::GpFontFamily>(Flat::GdipGetGenericFontFamilyMonospace);
}

bool GdipFontFamily::CloneFontFamily(GdipFontFamily& target) const {
    // The clone is target's own, even when this family is borrowed from a collection, because
    // storing its handle clears target's flag.
    return CreateInto<Gdiplus::GpFontFamily>(target, [&](Gdiplus::GpFontFamily** clone) {
        return Flat::GdipCloneFontFamily(family_, clone);
    });
}

std::string GdipFontFamily::GetFamilyName() const {
    return WideToText(GetFamilyNameW().c_str());
}

std::wstring GdipFontFamily::GetFamilyNameW() const {
    // GDI+ is told no buffer size, so the array must hold LF_FACESIZE characters, its limit for a
    // family name.
    WCHAR name[LF_FACESIZE] = {};
    if (!Report(Flat::GdipGetFamilyName(family_, name, 0)))
        return {};
    // The bounded length keeps the read inside the array if no null is found.
    return std::wstring(name, wcsnlen(name, LF_FACESIZE));
}

bool GdipFontFamily::IsStyleAvailable(INT style) const {
    return Get<BOOL>([&](BOOL* available) {
               return Flat::GdipIsStyleAvailable(family_, style, available);
           }) != FALSE;
}

// Font metrics are in design units, with the em height as the yardstick: with an em of 2048 and an
// ascent of 1854, a 16-pixel font rises 16 * 1854 / 2048, about 14.5 pixels, above the baseline.
UINT16 GdipFontFamily::GetEmHeight(INT style) const {
    return Get<UINT16>(
        [&](UINT16* height) { return Flat::GdipGetEmHeight(family_, style, height); });
}

UINT16 GdipFontFamily::GetCellAscent(INT style) const {
    return Get<UINT16>(
        [&](UINT16* ascent) { return Flat::GdipGetCellAscent(family_, style, ascent); });
}

UINT16 GdipFontFamily::GetCellDescent(INT style) const {
    return Get<UINT16>(
        [&](UINT16* descent) { return Flat::GdipGetCellDescent(family_, style, descent); });
}

UINT16 GdipFontFamily::GetLineSpacing(INT style) const {
    return Get<UINT16>(
        [&](UINT16* spacing) { return Flat::GdipGetLineSpacing(family_, style, spacing); });
}

void GdipFontCollection::OnHandleSet(void* handle) {
    collection_ = static_cast<Gdiplus::GpFontCollection*>(handle);
    // Runs after collection_ is set, so an override finds the new handle in place.
    OnSubHandleSet(handle);
}

void GdipFontCollection::OnSubHandleSet(void*) {}

INT GdipFontCollection::GetFontCollectionFamilyCount() const {
    return Get<INT>(
        [&](INT* count) { return Flat::GdipGetFontCollectionFamilyCount(collection_, count); });
}

INT GdipFontCollection::GetFontCollectionFamilyList(
    INT count, std::vector<std::unique_ptr<GdipFontFamily>>& families) const {
    // Checked before the vector is sized, since a negative count would turn into a huge unsigned
    // size.
    if (count < 1) {
        Report(Gdiplus::InvalidParameter);
        return 0;
    }
    std::vector<Gdiplus::GpFontFamily*> handles(count, nullptr);
    INT found = 0;
    if (!Report(Flat::GdipGetFontCollectionFamilyList(collection_, count, handles.data(), &found)))
        return 0;
    // Keeps the loop inside handles: with count 5, a found of 3 makes three wrappers and leaves
    // the two null slots out.
    found = std::clamp(found, 0, count);
    std::vector<std::unique_ptr<GdipFontFamily>> list;
    for (INT i = 0; i < found; ++i) {
        auto family = std::make_unique<GdipFontFamily>();
        family->SetHandle(handles[i]);
        family->collectionOwned_ = true;
        list.push_back(std::move(family));
    }
    families = std::move(list);
    return found;
}

GdipFont::~GdipFont() {
    GdipFont::Delete();
}

void GdipFont::OnHandleSet(void* handle) {
    font_ = static_cast<Gdiplus::GpFont*>(handle);
}

bool GdipFont::Delete() {
    return DeleteWith(font_, Flat::GdipDeleteFont);
}

bool GdipFont::CreateFont(const GdipFontFamily& family, float emSize, INT style,
                          Gdiplus::Unit unit) {
    return Create<Gdiplus::GpFont>([&](Gdiplus::GpFont** font) {
        return Flat::GdipCreateFont(NativeOf(family), emSize, style, unit, font);
    });
}

bool GdipFont::CreateDefaultGuiFont() {
    // Unlike CreateFontFromHFONT, an unreadable font ends in failure here instead of falling back
    // to the DC's font.
    return WithLogfontA(GetStockObject(DEFAULT_GUI_FONT), [&](const LOGFONTA* logfont) {
        if (!logfont)
            return false;
        HDC screen = GetDC(nullptr);
        const bool created = CreateFontFromLogfontA(screen, logfont);
        ReleaseDC(nullptr, screen);
        return created;
    });
}

bool GdipFont::CreateFontFromFamilyName(std::string_view familyName, float emSize, INT style,
                                        Gdiplus::Unit unit) {
    return CreateFontFromFamilyName(AnsiToWide(familyName), emSize, style, unit);
}

bool GdipFont::CreateFontFromFamilyName(const std::wstring& familyName, float emSize, INT style,
                                        Gdiplus::Unit unit) {
    GdipFontFamily family;
    {
        const GdipFontCollection installed;
        family.CreateFontFamilyFromName(familyName, installed);
    }
    // A family that was not found is empty, and GDI+ then refuses the font.
    const bool created = CreateFont(family, emSize, style, unit);
    // The family wrapper deletes nothing by itself.
    family.Delete();
    return created;
}

bool GdipFont::CreateFontFromDC(HDC dc) {
    return Create<Gdiplus::GpFont>(
        [&](Gdiplus::GpFont** font) { return Flat::GdipCreateFontFromDC(dc, font); });
}

bool GdipFont::CreateFontFromHFONT(HDC dc, HFONT font) {
    if (!font)
        return CreateFontFromDC(dc);
    // An unreadable font reaches CreateFontFromLogfontA as null, and that method then takes the
    // DC's font.
    return WithLogfontA(
        font, [&](const LOGFONTA* logfont) { return CreateFontFromLogfontA(dc, logfont); });
}

bool GdipFont::CreateFontFromLogfontA(HDC dc, const LOGFONTA* logfont) {
    if (!logfont)
        return CreateFontFromDC(dc);
    return Create<Gdiplus::GpFont>([&](Gdiplus::GpFont** font) {
        return Flat::GdipCreateFontFromLogfontA(dc, logfont, font);
    });
}

bool GdipFont::CreateFontFromLogfontW(HDC dc, const LOGFONTW* logfont) {
    if (!logfont)
        return CreateFontFromDC(dc);
    return Create<Gdiplus::GpFont>([&](Gdiplus::GpFont** font) {
        return Flat::GdipCreateFontFromLogfontW(dc, logfont, font);
    });
}

bool GdipFont::CloneFont(GdipFont& target) const {
    return CreateInto<Gdiplus::GpFont>(
        target, [&](Gdiplus::GpFont** clone) { return Flat::GdipCloneFont(font_, clone); });
}

LOGFONTA GdipFont::GetLogFontA(const GdipGraphics& graphics) const {
    return Get<LOGFONTA>([&](LOGFONTA* logfont) {
        return Flat::GdipGetLogFontA(font_, NativeOf(graphics), logfont);
    });
}

LOGFONTW GdipFont::GetLogFontW(const GdipGraphics& graphics) const {
    return Get<LOGFONTW>([&](LOGFONTW* logfont) {
        return Flat::GdipGetLogFontW(font_, NativeOf(graphics), logfont);
    });
}

bool GdipFont::GetFamily(GdipFontFamily& target) const {
    return CreateInto<Gdiplus::GpFontFamily>(
        target, [&](Gdiplus::GpFontFamily** family) { return Flat::GdipGetFamily(font_, family); });
}

INT GdipFont::GetFontStyle() const {
    // The style is a set of FontStyle bits, so bold italic reads as 1 + 2 = 3.
    return Get<INT>([&](INT* style) { return Flat::GdipGetFontStyle(font_, style); });
}

float GdipFont::GetFontSize() const {
    // Measured in the unit GetFontUnit tells, so the two belong together: 12 points and 12 pixels
    // both read as 12.
    return Get<float>([&](float* size) { return Flat::GdipGetFontSize(font_, size); });
}

Gdiplus::Unit GdipFont::GetFontUnit() const {
    return Get<Gdiplus::Unit>(
        [&](Gdiplus::Unit* unit) { return Flat::GdipGetFontUnit(font_, unit); });
}

float GdipFont::GetFontHeight(const GdipGraphics& graphics) const {
    return Get<float>(
        [&](float* height) { return Flat::GdipGetFontHeight(font_, NativeOf(graphics), height); });
}

// Line spacing in pixels at the given resolution; 12 points at 96 dpi make a 16-pixel em, to which
// the family's line spacing is then scaled.
float GdipFont::GetFontHeightGivenDPI(float dpi) const {
    return Get<float>(
        [&](float* height) { return Flat::GdipGetFontHeightGivenDPI(font_, dpi, height); });
}
