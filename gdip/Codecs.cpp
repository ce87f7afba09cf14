/*
 * Turns GDI+ codec and encoder-parameter structures into records that own their strings and bytes,
 * and builds the parameter block GDI+ expects from such records. Encoder lookup goes through the
 * full listing each time, with nothing cached. Both parameter directions share one table of value
 * sizes, which decides how many bytes a record must hold or how many are copied out.
 */
#include "gdip/Codecs.h"

#include "gdip/Conversions.h"
#include "gdip/Object.h"

#include <cstddef>
#include <cstdint>
#include <memory>

std::size_t ListEncoders(std::vector<EncoderInfo>& encoders) {
    UINT count = 0;
    UINT size = 0;
    LastStatus = Flat::GdipGetImageEncodersSize(&count, &size);
    if (LastStatus != Gdiplus::Ok)
        return 0;
    // Filled apart from the caller's list and moved over only at the end, so an early return
    // leaves that list as it was. With a count of 0 the second call is skipped and the caller gets
    // an empty list.
    std::vector<EncoderInfo> found(count);
    if (count > 0) {
        // ImageCodecInfo records followed by the strings and bytes they point to.
        auto block = ScratchBlock(size);
        auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(block.get());
        LastStatus = Flat::GdipGetImageEncoders(count, size, codecs);
        if (LastStatus != Gdiplus::Ok)
            return 0;
        for (UINT i = 0; i < count; ++i) {
            const Gdiplus::ImageCodecInfo& codec = codecs[i];
            EncoderInfo& info = found[i];
            // The texts are copied out here because the codec's pointers lead into the block,
            // which is freed when this scope ends.
            info.clsid = GuidToText(codec.Clsid);
            info.formatId = GuidToText(codec.FormatID);
            info.codecName = WideToText(codec.CodecName);
            info.dllName = WideToText(codec.DllName);
            info.formatDescription = WideToText(codec.FormatDescription);
            info.filenameExtension = WideToText(codec.FilenameExtension);
            info.mimeType = WideToText(codec.MimeType);
            info.flags = codec.Flags;
            info.version = codec.Version;
            info.sigCount = codec.SigCount;
            info.sigSize = codec.SigSize;
            // Pattern and mask each span all signatures: 2 signatures of 4 bytes give 8 bytes. The
            // explicit length keeps zero bytes that a C string copy would stop at.
            const std::size_t signatureBytes = std::size_t{codec.SigCount} * codec.SigSize;
            if (codec.SigPattern)
                info.sigPattern.assign(reinterpret_cast<const char*>(codec.SigPattern),
                                       signatureBytes);
            if (codec.SigMask)
                info.sigMask.assign(reinterpret_cast<const char*>(codec.SigMask), signatureBytes);
        }
    }
    encoders = std::move(found);
    return count;
}

std::string FindEncoderClsid(const std::string& formatGuid) {
    std::vector<EncoderInfo> encoders;
    // A failed listing leaves the vector empty, so the answer is the same as for no match;
    // LastStatus tells the two apart.
    ListEncoders(encoders);
    for (const EncoderInfo& encoder : encoders) {
        if (encoder.formatId == formatGuid)
            return encoder.clsid;
    }
    return {};
}

EncoderParameterBlock::EncoderParameterBlock(const EncoderParameterList& parameters) {
    const std::size_t bytes = offsetof(Gdiplus::EncoderParameters, Parameter) +
                              (parameters.size() + 1) * sizeof(Gdiplus::EncoderParameter);
    // Whole max_align_t units keep the block aligned for its pointers, and the added unit covers
    // the remainder of the division: 104 bytes in 16-byte units give 6 + 1, or 112 bytes.
    storage_.resize(bytes / sizeof(std::max_align_t) + 1);
    auto* block = reinterpret_cast<Gdiplus::EncoderParameters*>(storage_.data());
    block->Count = static_cast<UINT>(parameters.size());
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const EncoderParameterRecord& record = parameters[i];
        Gdiplus::EncoderParameter& parameter = block->Parameter[i];
        parameter.Guid = TextToGuid(record.category);
        parameter.NumberOfValues = record.numberOfValues;
        parameter.Type = record.type;
        parameter.Value = const_cast<char*>(record.value.data());
        // 64 bits: a count near 2^32 times 16 bytes must not wrap on i686.
        if (std::uint64_t{record.numberOfValues} * EncoderValueSize(record.type) >
            record.value.size())
            check_ = Gdiplus::InvalidParameter;
    }
}

// A rational is two 32-bit numbers and a rational range four, so 3 rationals need 24 bytes.
std::size_t EncoderValueSize(ULONG type) {
    switch (type) {
    case Gdiplus::EncoderParameterValueTypeShort:
        return 2;
    case Gdiplus::EncoderParameterValueTypeLong:
        return 4;
    case Gdiplus::EncoderParameterValueTypeRational:
    case Gdiplus::EncoderParameterValueTypeLongRange:
        return 8;
    case Gdiplus::EncoderParameterValueTypeRationalRange:
        return 16;
    case Gdiplus::EncoderParameterValueTypePointer:
        return sizeof(void*);
    default: // byte, ASCII, undefined
        return 1;
    }
}

EncoderParameterList ReadEncoderParameters(const Gdiplus::EncoderParameters& block) {
    EncoderParameterList list(block.Count);
    for (UINT i = 0; i < block.Count; ++i) {
        const Gdiplus::EncoderParameter& parameter = block.Parameter[i];
        EncoderParameterRecord& record = list[i];
        record.category = GuidToText(parameter.Guid);
        record.numberOfValues = parameter.NumberOfValues;
        record.type = parameter.Type;
        // A null Value leaves the bytes empty but keeps the count; a block built from such a
        // record with a nonzero count reports InvalidParameter.
        if (parameter.Value)
            record.value.assign(static_cast<const char*>(parameter.Value),
                                parameter.NumberOfValues * EncoderValueSize(parameter.Type));
    }
    return list;
}
