#pragma once

// A GDI+ Image. An image decoded from bytes keeps them in its member stream
// for as long as it lives: GDI+ may read the stream again at any time.
//
// A graphics made on an image (GdipGraphics::FromImage) draws on its object,
// so while one lives the image keeps that object: replacing or deleting it is
// refused with ObjectBusy. Destroying the image wrapper first deletes those
// graphics (GDI+ then refuses their drawing), so none draws on a freed image.

#include "gdip/Codecs.h"
#include "gdip/MemoryStream.h"
#include "gdip/Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A property of an image (EXIF tags, frame delays): its id, its
// PropertyTagType and its value bytes.
struct PropertyItemRecord {
    PROPID id = 0;
    WORD type = 0;
    std::string value;
};

inline constexpr PROPID kPropertyTagFrameDelay = 0x5100;

class GdipGraphics;

class GdipImage : public GdipObject {
public:
    using Native = Gdiplus::GpImage;

    GdipImage() = default;
    ~GdipImage() override;

protected:
    void OnHandleSet(void* handle) override;
    virtual void OnSubHandleSet(void* handle);

public:
    virtual bool Delete();
    // Path in GBK text.
    virtual bool LoadFromFile(std::string_view path, bool useIcm = false);
    virtual bool LoadFromFile(const std::wstring& path, bool useIcm = false);
    // PNG, JPEG or any other format GDI+ decodes.
    virtual bool LoadFromBytes(std::string_view bytes, bool useIcm = false);
    bool Clone(GdipImage& target) const;
    bool GetEncoderParameterList(const std::string& formatGuid,
                                 EncoderParameterList& parameters) const;
    // Format default BMP. False when no encoder writes the format.
    bool SaveToFile(std::string_view path,
                    const std::optional<std::string>& formatGuid = std::nullopt,
                    const std::optional<EncoderParameterList>& parameters = std::nullopt) const;
    bool SaveToFile(const std::wstring& path,
                    const std::optional<std::string>& formatGuid = std::nullopt,
                    const std::optional<EncoderParameterList>& parameters = std::nullopt) const;
    // Format default: the image's own raw format. Empty when no encoder
    // writes the format; what was written so far when the encoder fails.
    std::string
    SaveToBytes(const std::optional<std::string>& formatGuid = std::nullopt,
                const std::optional<EncoderParameterList>& parameters = std::nullopt) const;
    bool SaveAdd(const EncoderParameterList& parameters) const;
    bool SaveAddImage(const GdipImage& image, const EncoderParameterList& parameters) const;
    Gdiplus::ImageType GetImageType() const;
    Gdiplus::SizeF GetImageDimension() const;
    // Both zero (UnitWorld) on failure.
    Gdiplus::Status GetImageBounds(Gdiplus::RectF& bounds, Gdiplus::Unit& unit) const;
    UINT GetImageWidth() const;
    UINT GetImageHeight() const;
    float GetImageHorizontalResolution() const;
    float GetImageVerticalResolution() const;
    UINT GetImageFlags() const;
    // GUID text of the format the image was decoded from.
    std::string GetImageRawFormat() const;
    Gdiplus::PixelFormat GetImagePixelFormat() const;
    bool GetImagePalette(UINT& flags, std::vector<Gdiplus::ARGB>& entries) const;
    bool SetImagePalette(UINT flags, const std::vector<Gdiplus::ARGB>& entries);
    bool GetImageThumbnail(UINT width, UINT height, GdipImage& target) const;
    UINT ImageGetFrameCount(const std::string& dimensionGuid) const;
    // Replaces the list with the GUID texts of the frame dimensions; answers their number.
    UINT ImageGetFrameDimensionsList(std::vector<std::string>& dimensions) const;
    bool ImageSelectActiveFrame(const std::string& dimensionGuid, UINT index);
    bool ImageRotateFlip(Gdiplus::RotateFlipType type);
    // Delays of an animation's frames, in hundredths of a second.
    bool GetFrameDelays(std::vector<std::int32_t>& delays) const;
    bool GetPropertyItem(PROPID id, PropertyItemRecord& item) const;
    bool SetPropertyItem(const PropertyItemRecord& item);
    bool RemovePropertyItem(PROPID id);
    // Replaces the list with the ids of the image's properties; answers their number.
    UINT GetPropertyIdList(std::vector<PROPID>& ids) const;

protected:
    // Also closes a stream left open by bytes that did not decode.
    void DeleteHeld() override {
        Delete();
        stream_.Release();
    }
    Gdiplus::Status HeldInUse() const override;

    // Decodes bytes through the member stream, which then backs the new
    // object. On failure the stream stays open until Delete or destruction.
    template <class Handle>
    bool DecodeBytes(std::string_view bytes,
                     Gdiplus::Status(WINGDIPAPI* decode)(IStream*, Handle**)) {
        // Checked here, not left to Delete: the stream reopened below backs the held object.
        if (const Gdiplus::Status busy = HeldInUse(); busy != Gdiplus::Ok)
            return Report(busy);
        Delete();
        IStream* stream = stream_.OpenFromBytes(bytes);
        Handle* created = nullptr;
        const Gdiplus::Status status = decode(stream, &created);
        SetHandle(created);
        return Report(status);
    }
    template <class Handle>
    bool DecodeFile(const std::wstring& path,
                    Gdiplus::Status(WINGDIPAPI* decode)(const WCHAR*, Handle**)) {
        return Create<Handle>([&](Handle** created) { return decode(path.c_str(), created); });
    }

    // Backs an image decoded from bytes.
    MemoryStream stream_;

private:
    friend class GdipGraphics;

    Gdiplus::GpImage* image_ = nullptr;
    // The graphics made on this image that still hold their object.
    mutable std::vector<GdipGraphics*> graphics_;
};
