/*
 * Wraps the GDI+ flat string format functions around one native format object, which text drawing
 * and measuring read their layout from. A format is created, borrowed from GDI+'s generic ones or
 * cloned, and its handle arrives in format_ through OnHandleSet before the setters and getters can
 * use it. Getters with a single result return it through Get; those with two results report
 * success as a bool and write zero values to their scalar outputs on failure.
 */
#include "gdip/StringFormat.h"

// Calls this class's Delete by its full name, because the DeleteHeld override is out of reach once
// the base destructor runs.
GdipStringFormat::~GdipStringFormat() {
    GdipStringFormat::Delete();
}

void GdipStringFormat::OnHandleSet(void* handle) {
    format_ = static_cast<Gdiplus::GpStringFormat*>(handle);
}

bool GdipStringFormat::Delete() {
    return DeleteWith(format_, Flat::GdipDeleteStringFormat);
}

bool GdipStringFormat::CreateStringFormat(INT flags, LANGID language) {
    return Create<Gdiplus::GpStringFormat>([&](Gdiplus::GpStringFormat** format) {
        return Flat::GdipCreateStringFormat(flags, language, format);
    });
}

// The handle stands for a format shared within GDI+, so a setter called on this object would alter
// it for other users as well. Use CloneStringFormat to get a separate copy to change.
bool GdipStringFormat::StringFormatGetGenericDefault() {
    return Create<Gdiplus::GpStringFormat>([](Gdiplus::GpStringFormat** format) {
        return Flat::GdipStringFormatGetGenericDefault(format);
    });
}

bool GdipStringFormat::StringFormatGetGenericTypographic() {
    return Create<Gdiplus::GpStringFormat>([](Gdiplus::GpStringFormat** format) {
        return Flat::GdipStringFormatGetGenericTypographic(format);
    });
}

bool GdipStringFormat::CloneStringFormat(GdipStringFormat& target) const {
    return CreateInto<Gdiplus::GpStringFormat>(target, [&](Gdiplus::GpStringFormat** clone) {
        return Flat::GdipCloneStringFormat(format_, clone);
    });
}

bool GdipStringFormat::SetStringFormatFlags(INT flags) {
    return Report(Flat::GdipSetStringFormatFlags(format_, flags));
}

INT GdipStringFormat::GetStringFormatFlags() const {
    return Get<INT>([&](INT* flags) { return Flat::GdipGetStringFormatFlags(format_, flags); });
}

// Places text along the reading direction, while SetStringFormatLineAlign places the lines across
// it: for ordinary horizontal text, left to right and top to bottom.
bool GdipStringFormat::SetStringFormatAlign(Gdiplus::StringAlignment align) {
    return Report(Flat::GdipSetStringFormatAlign(format_, align));
}

Gdiplus::StringAlignment GdipStringFormat::GetStringFormatAlign() const {
    return Get<Gdiplus::StringAlignment>([&](Gdiplus::StringAlignment* align) {
        return Flat::GdipGetStringFormatAlign(format_, align);
    });
}

bool GdipStringFormat::SetStringFormatLineAlign(Gdiplus::StringAlignment align) {
    return Report(Flat::GdipSetStringFormatLineAlign(format_, align));
}

Gdiplus::StringAlignment GdipStringFormat::GetStringFormatLineAlign() const {
    return Get<Gdiplus::StringAlignment>([&](Gdiplus::StringAlignment* align) {
        return Flat::GdipGetStringFormatLineAlign(format_, align);
    });
}

bool GdipStringFormat::SetStringFormatTrimming(Gdiplus::StringTrimming trimming) {
    return Report(Flat::GdipSetStringFormatTrimming(format_, trimming));
}

Gdiplus::StringTrimming GdipStringFormat::GetStringFormatTrimming() const {
    return Get<Gdiplus::StringTrimming>([&](Gdiplus::StringTrimming* trimming) {
        return Flat::GdipGetStringFormatTrimming(format_, trimming);
    });
}

// Takes a plain INT, as the flat function does, with values from the HotkeyPrefix enumeration:
// HotkeyPrefixShow (1) underlines the character after an ampersand.
bool GdipStringFormat::SetStringFormatHotkeyPrefix(INT prefix) {
    return Report(Flat::GdipSetStringFormatHotkeyPrefix(format_, prefix));
}

INT GdipStringFormat::GetStringFormatHotkeyPrefix() const {
    return Get<INT>(
        [&](INT* prefix) { return Flat::GdipGetStringFormatHotkeyPrefix(format_, prefix); });
}

bool GdipStringFormat::SetStringFormatTabStops(float firstTabOffset,
                                               std::span<const float> tabStops) {
    // The flat tab stop calls take the count before the pointer, the reverse of the pen's array
    // calls.
    return Report(Flat::GdipSetStringFormatTabStops(format_, firstTabOffset, CountOf(tabStops),
                                                    tabStops.data()));
}

bool GdipStringFormat::GetStringFormatTabStops(float& firstTabOffset,
                                               std::vector<float>& tabStops) const {
    // Read into a local, so the caller's offset never shows a value from a failed call. The
    // tabStops vector has no such buffer: GDI+ writes straight into it, and a failure does not
    // reset it.
    float first = 0;
    const bool read = Report(
        Flat::GdipGetStringFormatTabStops(format_, CountOf(tabStops), &first, tabStops.data()));
    firstTabOffset = read ? first : 0;
    return read;
}

bool GdipStringFormat::SetStringFormatDigitSubstitution(LANGID language,
                                                        Gdiplus::StringDigitSubstitute substitute) {
    return Report(Flat::GdipSetStringFormatDigitSubstitution(format_, language, substitute));
}

bool GdipStringFormat::GetStringFormatDigitSubstitution(
    LANGID& language, Gdiplus::StringDigitSubstitute& substitute) const {
    // Both results go to locals first, so the outputs change together: to the values read, or to
    // zero for both when the call fails.
    LANGID readLanguage = 0;
    Gdiplus::StringDigitSubstitute readSubstitute{};
    const bool read =
        Report(Flat::GdipGetStringFormatDigitSubstitution(format_, &readLanguage, &readSubstitute));
    language = read ? readLanguage : 0;
    substitute = read ? readSubstitute : Gdiplus::StringDigitSubstitute{};
    return read;
}

// Each range is a first position and a length, so {2, 3} covers characters 2, 3 and 4. The new set
// replaces the earlier one.
bool GdipStringFormat::SetStringFormatMeasurableCharacterRanges(
    std::span<const Gdiplus::CharacterRange> ranges) {
    return Report(Flat::GdipSetStringFormatMeasurableCharacterRanges(format_, CountOf(ranges),
                                                                     ranges.data()));
}

// Tells a caller about to measure text how many regions to provide, one for each range.
INT GdipStringFormat::GetStringFormatMeasurableCharacterRangeCount() const {
    return Get<INT>([&](INT* count) {
        return Flat::GdipGetStringFormatMeasurableCharacterRangeCount(format_, count);
    });
}
