#pragma once

// GDI+ image encoders, looked up by the GUID text of the format they write,
// and the parameter lists handed to them.

#include "gdip/GdiplusApi.h"

#include <cstddef>
#include <string>
#include <vector>

inline constexpr char kPngFormatGuid[] = "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr char kBmpFormatGuid[] = "{B96B3CAB-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr char kJpegFormatGuid[] = "{B96B3CAE-0728-11D3-9D7B-0000F81EF32E}";

// One installed encoder, as GDI+ describes it.
struct EncoderInfo {
    std::string clsid;
    std::string formatId;
    std::string codecName;
    std::string dllName;
    std::string formatDescription;
    std::string filenameExtension;
    std::string mimeType;
    DWORD flags = 0;
    DWORD version = 0;
    DWORD sigCount = 0;
    DWORD sigSize = 0;
    std::string sigPattern;
    std::string sigMask;
};

// Answers the number of installed encoders and replaces the list with them;
// on failure answers 0 and leaves the list alone.
std::size_t ListEncoders(std::vector<EncoderInfo>& encoders);
// The CLSID text of the first encoder whose format id text is exactly this
// one (case matters); empty when there is none.
std::string FindEncoderClsid(const std::string& formatGuid);

// One encoder parameter: its category GUID text, how many values of which
// EncoderParameterValueType, and the values' bytes.
struct EncoderParameterRecord {
    std::string category;
    ULONG numberOfValues = 0;
    ULONG type = 0;
    std::string value;

    bool operator==(const EncoderParameterRecord&) const = default;
};
using EncoderParameterList = std::vector<EncoderParameterRecord>;

// The GDI+ EncoderParameters block of a list; it points into the list's value
// bytes, so the list must outlive it.
class EncoderParameterBlock {
public:
    explicit EncoderParameterBlock(const EncoderParameterList& parameters);
    const Gdiplus::EncoderParameters* Get() const {
        return reinterpret_cast<const Gdiplus::EncoderParameters*>(storage_.data());
    }
    // InvalidParameter when a record has fewer value bytes than its count and
    // type call for: GDI+ would read past them, so the block must not reach it.
    Gdiplus::Status Check() const { return check_; }

private:
    std::vector<std::max_align_t> storage_;
    Gdiplus::Status check_ = Gdiplus::Ok;
};

// Bytes of one value of an EncoderParameterValueType.
std::size_t EncoderValueSize(ULONG type);
// The records of a GDI+ EncoderParameters block (values copied).
EncoderParameterList ReadEncoderParameters(const Gdiplus::EncoderParameters& block);
