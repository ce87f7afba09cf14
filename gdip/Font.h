#pragma once

// GDI+ fonts, font families and font collections.

#include "gdip/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GdipFontCollection;
class GdipGraphics;

// Destroying a family wrapper deletes nothing: families handed out by a
// collection are not the caller's, so owners call Delete themselves. Delete,
// or a new family made into the wrapper, only lets go of a collection's.
class GdipFontFamily : public GdipObject {
public:
    using Native = Gdiplus::GpFontFamily;

    GdipFontFamily() = default;

protected:
    void OnHandleSet(void* handle) override;
    void DeleteHeld() override { Delete(); }

public:
    bool Delete();
    // Name in GBK text; an empty collection means the installed fonts.
    bool CreateFontFamilyFromName(std::string_view name, const GdipFontCollection& collection);
    bool CreateFontFamilyFromName(const std::wstring& name, const GdipFontCollection& collection);
    bool GetGenericFontFamilySansSerif();
    bool GetGenericFontFamilySerif();
    bool GetGenericFontFamilyMonospace();
    bool CloneFontFamily(GdipFontFamily& target) const;
    // Neutral-language name through the OEM code page; empty on failure.
    std::string GetFamilyName() const;
    std::wstring GetFamilyNameW() const;
    bool IsStyleAvailable(INT style) const;
    UINT16 GetEmHeight(INT style) const;
    UINT16 GetCellAscent(INT style) const;
    UINT16 GetCellDescent(INT style) const;
    UINT16 GetLineSpacing(INT style) const;

private:
    friend class GdipFontCollection;

    Gdiplus::GpFontFamily* family_ = nullptr;
    // Set by the collection that handed the family out; any new handle clears it.
    bool collectionOwned_ = false;
};

// Holds nothing unless given one with SetHandle: a family made with an empty
// collection comes from the installed fonts. Destroying it deletes nothing.
class GdipFontCollection : public GdipObject {
public:
    using Native = Gdiplus::GpFontCollection;

    GdipFontCollection() = default;

protected:
    void OnHandleSet(void* handle) override;
    virtual void OnSubHandleSet(void* handle);

public:
    INT GetFontCollectionFamilyCount() const;
    // Asks for up to count families; on success replaces the list with one
    // wrapper per family found (they belong to the collection) and answers
    // their number. 0 and the list untouched on failure.
    INT GetFontCollectionFamilyList(INT count,
                                    std::vector<std::unique_ptr<GdipFontFamily>>& families) const;

private:
    Gdiplus::GpFontCollection* collection_ = nullptr;
};

class GdipFont : public GdipObject {
public:
    using Native = Gdiplus::GpFont;

    GdipFont() = default;
    ~GdipFont() override;

protected:
    void OnHandleSet(void* handle) override;
    void DeleteHeld() override { Delete(); }

public:
    bool Delete();
    // wingdi.h makes CreateFont a macro; the method takes the macro's name
    // everywhere this header is seen, so callers need not care.
    bool CreateFont(const GdipFontFamily& family, float emSize, INT style, Gdiplus::Unit unit);
    // The system's DEFAULT_GUI_FONT as the screen shows it.
    bool CreateDefaultGuiFont();
    // Family name in GBK text, looked up in the installed fonts. An unknown
    // family leaves the wrapper empty.
    bool CreateFontFromFamilyName(std::string_view familyName, float emSize, INT style,
                                  Gdiplus::Unit unit);
    bool CreateFontFromFamilyName(const std::wstring& familyName, float emSize, INT style,
                                  Gdiplus::Unit unit);
    // The font selected into the DC.
    bool CreateFontFromDC(HDC dc);
    // Without a font, or when it cannot be read, the DC's selected font.
    bool CreateFontFromHFONT(HDC dc, HFONT font = nullptr);
    // Without a record, the DC's selected font.
    bool CreateFontFromLogfontA(HDC dc, const LOGFONTA* logfont = nullptr);
    bool CreateFontFromLogfontW(HDC dc, const LOGFONTW* logfont = nullptr);
    bool CloneFont(GdipFont& target) const;
    LOGFONTA GetLogFontA(const GdipGraphics& graphics) const;
    LOGFONTW GetLogFontW(const GdipGraphics& graphics) const;
    // Hands target a new family, which target's owner deletes.
    bool GetFamily(GdipFontFamily& target) const;
    INT GetFontStyle() const;
    float GetFontSize() const;
    Gdiplus::Unit GetFontUnit() const;
    float GetFontHeight(const GdipGraphics& graphics) const;
    float GetFontHeightGivenDPI(float dpi) const;

private:
    Gdiplus::GpFont* font_ = nullptr;
};
