/*
 * Declares an owning wrapper for one native string format, whose lifetime is driven by the base
 * class through two overrides: one receives the handle, the other releases it. Methods returning
 * bool report success, and the remaining getters return the value they read.
 */
#pragma once

// A GDI+ StringFormat: alignment, trimming and layout of drawn text.

#include "gdip/Object.h"

#include <span>
#include <vector>

class GdipStringFormat : public GdipObject {
public:
    using Native = Gdiplus::GpStringFormat;

    GdipStringFormat() = default;
    ~GdipStringFormat() override;

protected:
    // Keeps format_ in step with the handle held by the base class.
    void OnHandleSet(void* handle) override;
    // Gives the base class a virtual way to the typed Delete, which alone knows the matching GDI+
    // release function.
    void DeleteHeld() override { Delete(); }

public:
    bool Delete();
    bool CreateStringFormat(INT flags = 0, LANGID language = 0);
    // The shared generic formats: GDI+ ignores their deletion, so Delete stays safe.
    bool StringFormatGetGenericDefault();
    bool StringFormatGetGenericTypographic();
    // target receives the copy; this format is only read.
    bool CloneStringFormat(GdipStringFormat& target) const;
    bool SetStringFormatFlags(INT flags);
    INT GetStringFormatFlags() const;
    bool SetStringFormatAlign(Gdiplus::StringAlignment align);
    Gdiplus::StringAlignment GetStringFormatAlign() const;
    bool SetStringFormatLineAlign(Gdiplus::StringAlignment align);
    Gdiplus::StringAlignment GetStringFormatLineAlign() const;
    bool SetStringFormatTrimming(Gdiplus::StringTrimming trimming);
    Gdiplus::StringTrimming GetStringFormatTrimming() const;
    bool SetStringFormatHotkeyPrefix(INT prefix);
    INT GetStringFormatHotkeyPrefix() const;
    bool SetStringFormatTabStops(float firstTabOffset, std::span<const float> tabStops);
    // As many stops as tabStops currently holds.
    bool GetStringFormatTabStops(float& firstTabOffset, std::vector<float>& tabStops) const;
    bool SetStringFormatDigitSubstitution(LANGID language,
                                          Gdiplus::StringDigitSubstitute substitute);
    // On failure both outputs are set to zero values.
    bool GetStringFormatDigitSubstitution(LANGID& language,
                                          Gdiplus::StringDigitSubstitute& substitute) const;
    bool SetStringFormatMeasurableCharacterRanges(std::span<const Gdiplus::CharacterRange> ranges);
    INT GetStringFormatMeasurableCharacterRangeCount() const;

private:
    // Null until OnHandleSet supplies a handle; the methods pass it to GDI+ without checking it.
    Gdiplus::GpStringFormat* format_ = nullptr;
};
