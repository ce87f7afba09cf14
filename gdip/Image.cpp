/*
 * Loads, saves, queries and edits one GDI+ image by passing the held pointer to the flat API and
 * turning each status into a bool through Report. Loading goes through the decode templates of the
 * class, which hand the new object to SetHandle, and OnHandleSet then refreshes the typed pointer
 * used here. Both ways of saving share WithEncoder, which looks up the encoder and builds the
 * parameter block. Reads of variable size ask for the size, fill a scratch block, then copy into
 * the caller's containers, which stay untouched if a step fails.
 */
#include "gdip/Image.h"

#include "gdip/Conversions.h"
#include "gdip/Graphics.h"

#include <cstring>
#include <memory>

namespace {

// Finds the encoder of the format and hands its CLSID and the parameter block
// (null without parameters) to write. False when no encoder writes the format,
// or with InvalidParameter in LastStatus when the block must not reach GDI+.
template <class Write>
bool WithEncoder(const std::string& formatGuid,
                 const std::optional<EncoderParameterList>& parameters, Write write) {
    const std::string clsidText = FindEncoderClsid(formatGuid);
    if (clsidText.empty())
        return false;
    const CLSID clsid = TextToGuid(clsidText);
    // Declared outside the if because the pointer given to write points into this block, which
    // must live until write returns. Write must not keep that pointer.
    std::optional<EncoderParameterBlock> block;
    if (parameters) {
        block.emplace(*parameters);
        LastStatus = block->Check();
        if (LastStatus != Gdiplus::Ok)
            return false;
    }
    write(&clsid, block ? block->Get() : nullptr);
    // True means that write ran, not that the encoder succeeded. Callers capture the outcome
    // inside write.
    return true;
}

} // namespace

// The loop ends only because each Delete shortens the list; a graphics that stayed on it would
// keep the loop running forever. With the list empty, HeldInUse answers Ok and the image itself
// can be disposed of.
GdipImage::~GdipImage() {
    // Deleting a graphics takes it off the list.
    while (!graphics_.empty())
        graphics_.back()->Delete();
    // Named with its class since overrides in subclasses can no longer run here: their part of the
    // object is already destroyed.
    GdipImage::Delete();
}

// Updates image_ before the subclass hook runs, so an override of OnSubHandleSet already sees the
// new object. A null handle clears image_ the same way.
void GdipImage::OnHandleSet(void* handle) {
    image_ = static_cast<Gdiplus::GpImage*>(handle);
    OnSubHandleSet(handle);
}

void GdipImage::OnSubHandleSet(void*) {}

// False without an image, leaving LastStatus as it was. When a graphics still holds the object,
// nothing is released and the image stays usable.
bool GdipImage::Delete() {
    if (!image_)
        return false;
    if (const Gdiplus::Status busy = HeldInUse(); busy != Gdiplus::Ok)
        return Report(busy);
    // Dispose first: the image lets go of the stream it may still read from.
    const Gdiplus::Status status = Flat::GdipDisposeImage(image_);
    stream_.Release();
    // The pointer is dropped even when disposing failed, so a second Delete does not dispose of it
    // again. The status was saved first and is reported last, so it is what the caller finds.
    SetHandle(nullptr);
    return Report(status);
}

Gdiplus::Status GdipImage::HeldInUse() const {
    return graphics_.empty() ? Gdiplus::Ok : Gdiplus::ObjectBusy;
}

// The wide overload is virtual too, so a subclass that overrides it also receives paths that
// arrive as GBK text.
bool GdipImage::LoadFromFile(std::string_view path, bool useIcm) {
    return LoadFromFile(AnsiToWide(path), useIcm);
}

bool GdipImage::LoadFromFile(const std::wstring& path, bool useIcm) {
    return DecodeFile(path, useIcm ? Flat::GdipLoadImageFromFileICM : Flat::GdipLoadImageFromFile);
}

// The image held before is deleted ahead of decoding, so bytes that do not decode still cost the
// caller the old image. Only a busy image is left as it was.
bool GdipImage::LoadFromBytes(std::string_view bytes, bool useIcm) {
    return DecodeBytes(bytes,
                       useIcm ? Flat::GdipLoadImageFromStreamICM : Flat::GdipLoadImageFromStream);
}

bool GdipImage::Clone(GdipImage& target) const {
    return CreateInto<Gdiplus::GpImage>(
        target, [&](Gdiplus::GpImage** clone) { return Flat::GdipCloneImage(image_, clone); });
}

bool GdipImage::GetEncoderParameterList(const std::string& formatGuid,
                                        EncoderParameterList& parameters) const {
    const std::string clsidText = FindEncoderClsid(formatGuid);
    if (clsidText.empty())
        return false;
    const CLSID clsid = TextToGuid(clsidText);
    UINT size = 0;
    if (!Report(Flat::GdipGetEncoderParameterListSize(image_, &clsid, &size)))
        return false;
    // The list and the values its entries point to share this one block, so it must stay alive
    // until ReadEncoderParameters has read them.
    auto block = ScratchBlock(size);
    auto* list = reinterpret_cast<Gdiplus::EncoderParameters*>(block.get());
    if (!Report(Flat::GdipGetEncoderParameterList(image_, &clsid, size, list)))
        return false;
    parameters = ReadEncoderParameters(*list);
    return true;
}

bool GdipImage::SaveToFile(std::string_view path, const std::optional<std::string>& formatGuid,
                           const std::optional<EncoderParameterList>& parameters) const {
    return SaveToFile(AnsiToWide(path), formatGuid, parameters);
}

bool GdipImage::SaveToFile(const std::wstring& path, const std::optional<std::string>& formatGuid,
                           const std::optional<EncoderParameterList>& parameters) const {
    // Stays false when WithEncoder never calls the lambda, which is why its own result can be
    // ignored.
    bool saved = false;
    WithEncoder(formatGuid.value_or(kBmpFormatGuid), parameters,
                [&](const CLSID* clsid, const Gdiplus::EncoderParameters* block) {
                    saved = Report(Flat::GdipSaveImageToFile(image_, path.c_str(), clsid, block));
                });
    return saved;
}

std::string GdipImage::SaveToBytes(const std::optional<std::string>& formatGuid,
                                   const std::optional<EncoderParameterList>& parameters) const {
    MemoryStream encoded;
    std::string bytes;
    WithEncoder(formatGuid ? *formatGuid : GetImageRawFormat(), parameters,
                [&](const CLSID* clsid, const Gdiplus::EncoderParameters* block) {
                    // Starts from an empty stream that the encoder fills. The bytes are read back
                    // whatever the save reported, so a non-empty result alone does not prove a
                    // complete image.
                    IStream* stream = encoded.OpenFromBytes({});
                    Report(Flat::GdipSaveImageToStream(image_, stream, clsid, block));
                    bytes = encoded.ReadAllBytes();
                });
    return bytes;
}

// The && keeps a block that fails Check away from GDI+. The call continues a multi-frame save, so
// an earlier save of this image must have started one through its parameters.
bool GdipImage::SaveAdd(const EncoderParameterList& parameters) const {
    const EncoderParameterBlock block(parameters);
    return Report(block.Check()) && Report(Flat::GdipSaveAdd(image_, block.Get()));
}

bool GdipImage::SaveAddImage(const GdipImage& image, const EncoderParameterList& parameters) const {
    const EncoderParameterBlock block(parameters);
    return Report(block.Check()) &&
           Report(Flat::GdipSaveAddImage(image_, image.image_, block.Get()));
}

Gdiplus::ImageType GdipImage::GetImageType() const {
    return Get<Gdiplus::ImageType>(
        [&](Gdiplus::ImageType* type) { return Flat::GdipGetImageType(image_, type); });
}

Gdiplus::SizeF GdipImage::GetImageDimension() const {
    Gdiplus::SizeF size(0, 0);
    Report(Flat::GdipGetImageDimension(image_, &size.Width, &size.Height));
    return size;
}

// Reads into locals, so values left by a failed call never reach the caller. LastStatus is then
// the status Report has just recorded.
Gdiplus::Status GdipImage::GetImageBounds(Gdiplus::RectF& bounds, Gdiplus::Unit& unit) const {
    Gdiplus::RectF read;
    Gdiplus::Unit readUnit = Gdiplus::UnitWorld;
    const bool ok = Report(Flat::GdipGetImageBounds(image_, &read, &readUnit));
    bounds = ok ? read : Gdiplus::RectF();
    unit = ok ? readUnit : Gdiplus::UnitWorld;
    return LastStatus;
}

UINT GdipImage::GetImageWidth() const {
    return Get<UINT>([&](UINT* width) { return Flat::GdipGetImageWidth(image_, width); });
}

UINT GdipImage::GetImageHeight() const {
    return Get<UINT>([&](UINT* height) { return Flat::GdipGetImageHeight(image_, height); });
}

float GdipImage::GetImageHorizontalResolution() const {
    return Get<float>(
        [&](float* dpi) { return Flat::GdipGetImageHorizontalResolution(image_, dpi); });
}

float GdipImage::GetImageVerticalResolution() const {
    return Get<float>(
        [&](float* dpi) { return Flat::GdipGetImageVerticalResolution(image_, dpi); });
}

UINT GdipImage::GetImageFlags() const {
    return Get<UINT>([&](UINT* flags) { return Flat::GdipGetImageFlags(image_, flags); });
}

// Answers empty text on failure, not the text of an all-zero GUID. SaveToBytes passes that empty
// text on to the encoder lookup.
std::string GdipImage::GetImageRawFormat() const {
    GUID format{};
    if (!Report(Flat::GdipGetImageRawFormat(image_, &format)))
        return {};
    return GuidToText(format);
}

Gdiplus::PixelFormat GdipImage::GetImagePixelFormat() const {
    return Get<Gdiplus::PixelFormat>([&](Gdiplus::PixelFormat* format) {
        return Flat::GdipGetImagePixelFormat(image_, format);
    });
}

// The size is in bytes for the whole palette, header included, not a number of entries. A size of
// zero gives false although LastStatus is Ok.
bool GdipImage::GetImagePalette(UINT& flags, std::vector<Gdiplus::ARGB>& entries) const {
    INT size = 0;
    if (!Report(Flat::GdipGetImagePaletteSize(image_, &size)) || size <= 0)
        return false;
    auto block = ScratchBlock(size);
    auto* palette = reinterpret_cast<Gdiplus::ColorPalette*>(block.get());
    if (!Report(Flat::GdipGetImagePalette(image_, palette, size)))
        return false;
    flags = palette->Flags;
    // Entries is declared with one element but Count of them follow in the block, so the copy
    // walks a plain pointer.
    const Gdiplus::ARGB* first = palette->Entries;
    entries.assign(first, first + palette->Count);
    return true;
}

// ColorPalette already contains one entry, so the block has room for one more than needed: 256
// entries take 12 + 1024 = 1036 bytes. An empty list still gets a complete header.
bool GdipImage::SetImagePalette(UINT flags, const std::vector<Gdiplus::ARGB>& entries) {
    auto block =
        ScratchBlock(sizeof(Gdiplus::ColorPalette) + entries.size() * sizeof(Gdiplus::ARGB));
    auto* palette = reinterpret_cast<Gdiplus::ColorPalette*>(block.get());
    palette->Flags = flags;
    palette->Count = static_cast<UINT>(entries.size());
    // An empty vector may give a null data pointer, which memcpy must not receive even for zero
    // bytes.
    if (!entries.empty())
        std::memcpy(palette->Entries, entries.data(), entries.size() * sizeof(Gdiplus::ARGB));
    return Report(Flat::GdipSetImagePalette(image_, palette));
}

bool GdipImage::GetImageThumbnail(UINT width, UINT height, GdipImage& target) const {
    return CreateInto<Gdiplus::GpImage>(target, [&](Gdiplus::GpImage** thumbnail) {
        return Flat::GdipGetImageThumbnail(image_, width, height, thumbnail, nullptr, nullptr);
    });
}

UINT GdipImage::ImageGetFrameCount(const std::string& dimensionGuid) const {
    const GUID dimension = TextToGuid(dimensionGuid);
    return Get<UINT>(
        [&](UINT* count) { return Flat::GdipImageGetFrameCount(image_, &dimension, count); });
}

UINT GdipImage::ImageGetFrameDimensionsList(std::vector<std::string>& dimensions) const {
    UINT count = 0;
    if (!Report(Flat::GdipImageGetFrameDimensionsCount(image_, &count)))
        return 0;
    std::vector<GUID> guids(count);
    if (!Report(Flat::GdipImageGetFrameDimensionsList(image_, guids.data(), count)))
        return 0;
    // Cleared only after both calls succeeded, so a return of 0 through failure leaves the old
    // list in place.
    dimensions.clear();
    for (const GUID& guid : guids)
        dimensions.push_back(GuidToText(guid));
    return count;
}

// Changes the state of the image: later calls that work on the current frame see the chosen one.
bool GdipImage::ImageSelectActiveFrame(const std::string& dimensionGuid, UINT index) {
    const GUID dimension = TextToGuid(dimensionGuid);
    return Report(Flat::GdipImageSelectActiveFrame(image_, &dimension, index));
}

// Turns the image in place. After a quarter turn, width and height have changed places for later
// queries.
bool GdipImage::ImageRotateFlip(Gdiplus::RotateFlipType type) {
    return Report(Flat::GdipImageRotateFlip(image_, type));
}

bool GdipImage::GetFrameDelays(std::vector<std::int32_t>& delays) const {
    PropertyItemRecord item;
    if (!GetPropertyItem(kPropertyTagFrameDelay, item))
        return false;
    // Each delay takes 4 bytes and a remainder is ignored: a value of 10 bytes gives 2 delays and
    // copies 8. An empty value gives an empty list and true.
    delays.assign(item.value.size() / 4, 0);
    if (!delays.empty())
        std::memcpy(delays.data(), item.value.data(), delays.size() * 4);
    return true;
}

bool GdipImage::GetPropertyItem(PROPID id, PropertyItemRecord& item) const {
    UINT size = 0;
    if (!Report(Flat::GdipGetPropertyItemSize(image_, id, &size)) || size == 0)
        return false;
    auto block = ScratchBlock(size);
    auto* property = reinterpret_cast<Gdiplus::PropertyItem*>(block.get());
    if (!Report(Flat::GdipGetPropertyItem(image_, id, size, property)))
        return false;
    // Everything is copied out here because the block is freed on return. The explicit length
    // keeps zero bytes inside the value.
    item.id = property->id;
    item.type = property->type;
    // The value follows the header inside the block; the pointer says where.
    if (property->value)
        item.value.assign(static_cast<const char*>(property->value), property->length);
    else
        item.value.clear();
    return true;
}

// The length is the full byte count of the string, without the terminator std::string adds. A text
// property that needs a closing zero must carry it in its value.
bool GdipImage::SetPropertyItem(const PropertyItemRecord& item) {
    Gdiplus::PropertyItem property{};
    property.id = item.id;
    property.length = static_cast<ULONG>(item.value.size());
    property.type = item.type;
    property.value = const_cast<char*>(item.value.data());
    return Report(Flat::GdipSetPropertyItem(image_, &property));
}

bool GdipImage::RemovePropertyItem(PROPID id) {
    return Report(Flat::GdipRemovePropertyItem(image_, id));
}

UINT GdipImage::GetPropertyIdList(std::vector<PROPID>& ids) const {
    UINT count = 0;
    if (!Report(Flat::GdipGetPropertyCount(image_, &count)))
        return 0;
    std::vector<PROPID> found(count);
    if (count > 0 && !Report(Flat::GdipGetPropertyIdList(image_, count, found.data())))
        return 0;
    // Replaced only on success, so an image without properties empties the list, while a failure
    // leaves it alone. Both return 0; LastStatus tells them apart.
    ids = std::move(found);
    return count;
}
