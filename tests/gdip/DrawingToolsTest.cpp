/*
 * Tests the path, font and brush wrappers, above all which GDI+ objects they own and when they
 * delete them. Geometry and colours are read back through the wrappers or from canvas pixels.
 * Deletions are observed by DeleteSpy, which finds the program's import slot through
 * GdiplusImportSlot and swaps in a recorder for as long as it lives. Tests therefore note the
 * handles they expect first, then create the spy, act, and compare its list.
 */
#include "gdip/Brush.h"
#include "gdip/Font.h"
#include "gdip/Path.h"
#include "gdip/Pen.h"
#include "tests/support/Canvas.h"
#include "tests/support/PathPoints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// This program's import slot of a GDI+ flat function; null when it has none.
void** GdiplusImportSlot(const char* function) {
    // The module handle of the program is the address it is loaded at, and the offsets in its
    // headers and import tables count from there.
    auto* const base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    // The descriptors have no stored count; one with a zero Name ends the list.
    for (auto* dll =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         dll->Name; ++dll) {
        // Module names are compared without regard to case, since the spelling in the import table
        // may differ.
        if (lstrcmpiA(reinterpret_cast<const char*>(base + dll->Name), "gdiplus.dll") != 0)
            continue;
        // Two parallel arrays: the first still names the functions, the second holds the addresses
        // the loader filled in. Both pointers must advance together, or the slot returned would
        // belong to another function.
        auto* name = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + dll->OriginalFirstThunk);
        auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->FirstThunk);
        for (; name->u1.AddressOfData; ++name, ++slot) {
            // An import by ordinal has no name, and its value must not be followed as an offset.
            if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal))
                continue;
            const auto* byName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + name->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
                return reinterpret_cast<void**>(&slot->u1.Function);
        }
    }
    return nullptr;
}

// Records every object the wrappers hand to one GDI+ delete function while
// the spy lives, by pointing the import at a recorder that passes it on.
// Wine's GDI+ frees nothing observable for some objects (installed font
// families), so counting the calls is what tells.
template <class Handle> class DeleteSpy {
public:
    // The list is static and may still hold the handles of an earlier spy, so it is emptied first.
    // The real function must be saved before the redirect, because Record calls through it and the
    // slot no longer holds it afterwards.
    explicit DeleteSpy(const char* function) : slot_(GdiplusImportSlot(function)) {
        deleted_.clear();
        if (slot_) {
            real_ = reinterpret_cast<Delete>(*slot_);
            Redirect(reinterpret_cast<void*>(&Record));
        }
    }
    // Puts the real function back, so deletions after the spy's scope are no longer recorded.
    ~DeleteSpy() {
        if (slot_)
            Redirect(reinterpret_cast<void*>(real_));
    }
    // A copy's destructor would restore the slot while the first spy was still meant to be
    // recording.
    DeleteSpy(const DeleteSpy&) = delete;
    DeleteSpy& operator=(const DeleteSpy&) = delete;

    // Tests assert this first: without a slot nothing is recorded, and an empty list would prove
    // nothing.
    bool Installed() const { return slot_ != nullptr; }
    const std::vector<void*>& Deleted() const { return deleted_; }

private:
    using Delete = Gdiplus::Status(WINGDIPAPI*)(Handle*);

    // Stands in for a flat GDI+ function, which passes no object pointer, so it must be static and
    // so must the state it uses. Only one spy per Handle type may live at a time: a second on the
    // same slot would save Record itself as the real function and recurse without end.
    static Gdiplus::Status WINGDIPAPI Record(Handle* object) {
        deleted_.push_back(object);
        return real_(object);
    }
    void Redirect(void* function) {
        DWORD protection = 0;
        // Import slots may lie in read-only memory, so the page is opened for the one write and
        // then given back the protection it had.
        VirtualProtect(slot_, sizeof *slot_, PAGE_READWRITE, &protection);
        *slot_ = function;
        VirtualProtect(slot_, sizeof *slot_, protection, &protection);
    }

    void** slot_;
    static inline Delete real_ = nullptr;
    static inline std::vector<void*> deleted_;
};

TEST(PathTest, RoundedRectangleClampsAndTruncatesItsCorners) {
    struct Case {
        float width, height;
        int percent;
        float cw, ch; // the corner ellipse
    };
    // A corner ellipse takes the percentage of the width and of the height, with fractions
    // dropped: 15 percent of 10 by 40 is 1.5 by 6, which becomes 1 by 6. Percentages are first
    // clamped to 1 to 100, so -5 gives the same corners as 0.
    const Case cases[] = {
        {200, 100, 0, 2, 1},                             // at least 1 percent
        {200, 100, -5, 2, 1}, {200, 100, 150, 200, 100}, // at most 100: the inscribed ellipse
        {10, 40, 15, 1, 6},                              // 1.5 truncated to 1
        {50, 50, 20, 10, 10},
    };
    // An origin away from zero, with x and y different, exposes a lost or swapped offset.
    const float x = 3, y = 7;
    for (const Case& c : cases) {
        GdipPath path;
        ASSERT_TRUE(path.CreatePath());
        ASSERT_TRUE(path.AddPathRoundedRect(x, y, c.width, c.height, c.percent)) << c.percent;
        std::vector<Gdiplus::PointF> points;
        std::vector<BYTE> types;
        ASSERT_TRUE(path.GetPathData(points, types));
        ASSERT_EQ(points.size(), types.size());
        ASSERT_FALSE(types.empty());
        // The close mark is a flag combined with the point's type, so it is tested as a bit.
        EXPECT_TRUE(types.back() & Gdiplus::PathPointTypeCloseSubpath) << c.percent;
        // Each corner's arc from its start to its end: top-right from 270
        // degrees, then bottom-right, bottom-left and top-left.
        const float r = x + c.width, b = y + c.height;
        // For the 50 by 50 case at 20 percent, r is 53 and b is 57, and the ellipse is 10 by 10:
        // the top-right arc runs from (48, 7) to (53, 12).
        const std::vector<Gdiplus::PointF> corners = {
            {r - c.cw / 2, y}, {r, y + c.ch / 2}, {r, b - c.ch / 2}, {r - c.cw / 2, b},
            {x + c.cw / 2, b}, {x, b - c.ch / 2}, {x, y + c.ch / 2}, {x + c.cw / 2, y}};
        // The path also holds the curves' control points between these, so the corners are looked
        // for in order rather than compared as a whole list.
        EXPECT_TRUE(HoldsInOrder(points, corners)) << c.percent;
    }
}

TEST(PathTest, RoundedRectangleOfAFullPercentFillsLikeAnEllipse) {
    Canvas canvas(60, 40);
    GdipPath path;
    ASSERT_TRUE(path.CreatePath());
    // At 100 percent the corner ellipse is the full 60 by 40. Point (30, 2) gives 0 + 0.81 in the
    // ellipse equation, inside; (3, 3) gives 0.81 + 0.72, above 1 and so outside.
    ASSERT_TRUE(path.AddPathRoundedRect(0, 0, 60, 40, 100));
    GdipSolidBrush black;
    ASSERT_TRUE(black.CreateSolidFill(0xFF000000));
    ASSERT_TRUE(canvas.graphics.FillPath(black, path));
    EXPECT_EQ(canvas.At(30, 20), 0xFF000000u);
    EXPECT_EQ(canvas.At(30, 2), 0xFF000000u);
    EXPECT_EQ(canvas.At(3, 3), Canvas::kWhite); // the corners stay out
    EXPECT_EQ(canvas.At(56, 36), Canvas::kWhite);
}

TEST(FontTest, AFamilyThatIsNotInstalledLeavesTheFontEmpty) {
    GdipFont missing;
    EXPECT_FALSE(missing.CreateFontFromFamilyName("没有这种字体", 12, Gdiplus::FontStyleRegular,
                                                  Gdiplus::UnitPixel));
    // A failed creation must leave no handle behind.
    EXPECT_EQ(missing.GetHandle(), nullptr);

    GdipFont song;
    ASSERT_TRUE(
        song.CreateFontFromFamilyName("宋体", 12, Gdiplus::FontStyleBold, Gdiplus::UnitPixel));
    EXPECT_NE(song.GetHandle(), nullptr);
    EXPECT_FLOAT_EQ(song.GetFontSize(), 12);
    EXPECT_EQ(song.GetFontStyle(), Gdiplus::FontStyleBold);
    GdipFontFamily family;
    ASSERT_TRUE(song.GetFamily(family));
    EXPECT_FALSE(family.GetFamilyName().empty());
    // The family obtained from a font belongs to the wrapper that received it, which deletes it
    // here.
    EXPECT_TRUE(family.Delete());
}

TEST(FontTest, AFamilyMadeIntoAHolderDeletesTheOneItHeld) {
    const GdipFontCollection installed;
    GdipFont song;
    ASSERT_TRUE(
        song.CreateFontFromFamilyName("宋体", 12, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel));
    GdipFontFamily source;
    // Serves only the clone case, as the family to copy from.
    ASSERT_TRUE(source.CreateFontFamilyFromName("宋体", installed));

    // Wine finds no generic family in a bare prefix; the held one goes all
    // the same, as on any failed creation.
    struct Case {
        const char* name;
        std::function<void(GdipFontFamily&)> make;
    };
    const Case cases[] = {
        {"from a name", [&](GdipFontFamily& f) { f.CreateFontFamilyFromName("宋体", installed); }},
        {"sans serif", [](GdipFontFamily& f) { f.GetGenericFontFamilySansSerif(); }},
        {"serif", [](GdipFontFamily& f) { f.GetGenericFontFamilySerif(); }},
        {"monospace", [](GdipFontFamily& f) { f.GetGenericFontFamilyMonospace(); }},
        {"clone", [&](GdipFontFamily& f) { source.CloneFontFamily(f); }},
        {"family of a font", [&](GdipFontFamily& f) { song.GetFamily(f); }},
    };
    for (const Case& c : cases) {
        GdipFontFamily holder;
        ASSERT_TRUE(holder.CreateFontFamilyFromName("宋体", installed));
        // Noted before the call, because afterwards the holder no longer gives out this handle.
        void* const held = holder.GetHandle();
        {
            // Created after the holder is filled, in a scope of its own, so the list shows only
            // what the case itself deletes.
            const DeleteSpy<Gdiplus::GpFontFamily> spy("GdipDeleteFontFamily");
            ASSERT_TRUE(spy.Installed());
            c.make(holder);
            // Comparing the whole list also catches a second deletion or that of a wrong handle.
            EXPECT_EQ(spy.Deleted(), std::vector<void*>{held}) << c.name;
        }
        // The result is not checked, as a case whose creation failed leaves nothing to delete.
        holder.Delete();
    }
    source.Delete();
}

TEST(FontTest, FamiliesOfACollectionAreLetGoButNeverDeleted) {
    Gdiplus::GpFontCollection* installedFonts = nullptr;
    ASSERT_EQ(Flat::GdipNewInstalledFontCollection(&installedFonts), Gdiplus::Ok);
    GdipFontCollection collection;
    collection.SetHandle(installedFonts);
    std::vector<std::unique_ptr<GdipFontFamily>> families;
    // Needs at least two installed families: one wrapper is refilled, the other deleted outright.
    ASSERT_EQ(collection.GetFontCollectionFamilyList(2, families), 2);
    GdipFontFamily& replaced = *families[0];
    GdipFontFamily& deleted = *families[1];

    const DeleteSpy<Gdiplus::GpFontFamily> spy("GdipDeleteFontFamily");
    ASSERT_TRUE(spy.Installed());
    // Making a new family lets go of the one from the collection, which must not reach the GDI+
    // delete function.
    ASSERT_TRUE(replaced.CreateFontFamilyFromName("宋体", GdipFontCollection()));
    EXPECT_TRUE(deleted.Delete());
    EXPECT_EQ(deleted.GetHandle(), nullptr);
    // Covers both steps above: neither the refilling nor the explicit Delete passed on a family of
    // the collection.
    EXPECT_TRUE(spy.Deleted().empty());

    // What was made into the collection's wrapper is the wrapper's own.
    void* const own = replaced.GetHandle();
    // This time the deletion must reach GDI+, so ownership has to follow the handle held now, not
    // how the wrapper first came about.
    EXPECT_TRUE(replaced.Delete());
    EXPECT_EQ(spy.Deleted(), std::vector<void*>{own});
}

TEST(BrushTest, SurroundColoursTakeTheListLengthUnlessACountIsGiven) {
    GdipPath square;
    ASSERT_TRUE(square.CreatePath());
    ASSERT_TRUE(square.AddPathRectangle(0, 0, 10, 10));
    const Gdiplus::ARGB colours[] = {0xFF110000, 0xFF002200, 0xFF000033};

    GdipPathGradientBrush brush;
    ASSERT_TRUE(brush.CreatePathGradientFromPath(square));
    ASSERT_TRUE(brush.SetPathGradientSurroundColorsWithCount(colours));
    // Offers room for 4 colours; the read cuts the list to the 3 that were set, as the comparison
    // of whole vectors shows.
    std::vector<Gdiplus::ARGB> read(4);
    ASSERT_TRUE(brush.GetPathGradientSurroundColorsWithCount(read));
    EXPECT_EQ(read, std::vector<Gdiplus::ARGB>(colours, colours + 3));

    INT count = 2;
    ASSERT_TRUE(brush.SetPathGradientSurroundColorsWithCount(colours, &count));
    EXPECT_EQ(count, 2);
    // The previous read shortened the list, so it is brought back to 4 entries, with zeros in
    // place of the old colours.
    read.assign(4, 0);
    ASSERT_TRUE(brush.GetPathGradientSurroundColorsWithCount(read));
    EXPECT_EQ(read, std::vector<Gdiplus::ARGB>(colours, colours + 2));

    count = 4; // more than the list holds
    // Four colours asked of a list of three are refused rather than read past its end.
    EXPECT_FALSE(brush.SetPathGradientSurroundColorsWithCount(colours, &count));
    EXPECT_EQ(LastStatus, Gdiplus::InvalidParameter);
}

TEST(BrushTest, BlendListsOfDifferentLengthsAreRefused) {
    GdipLinearGradientBrush brush;
    ASSERT_TRUE(brush.CreateLineBrush({0, 0}, {10, 0}, 0xFF000000, 0xFFFFFFFF));
    const Gdiplus::ARGB colours[] = {0xFF000000, 0xFF808080, 0xFFFFFFFF};
    const float twoPositions[] = {0, 1};
    const float threePositions[] = {0, 0.5f, 1};
    // Three colours need three positions; with only two the call is refused before a third could
    // be read.
    EXPECT_FALSE(brush.SetLinePresetBlend(colours, twoPositions));
    EXPECT_EQ(LastStatus, Gdiplus::InvalidParameter);
    EXPECT_TRUE(brush.SetLinePresetBlend(colours, threePositions));
    EXPECT_EQ(brush.GetLinePresetBlendCount(), 3);
    // The colours give the count; a longer position list is only read as far.
    const float fourPositions[] = {0, 0.5f, 1, 1};
    EXPECT_TRUE(brush.SetLinePresetBlend(colours, fourPositions));
    EXPECT_EQ(brush.GetLinePresetBlendCount(), 3);
}

TEST(BrushTest, ACopyOfAnotherKindIsRefusedAndDeleted) {
    GdipPath square;
    ASSERT_TRUE(square.CreatePath());
    ASSERT_TRUE(square.AddPathRectangle(0, 0, 10, 10));
    GdipSolidBrush solid, solidTarget;
    ASSERT_TRUE(solid.CreateSolidFill(0xFFFF0000));
    ASSERT_TRUE(solidTarget.CreateSolidFill(0xFF0000FF));
    GdipLinearGradientBrush linear, linearTarget;
    ASSERT_TRUE(linear.CreateLineBrush({0, 0}, {10, 0}, 0xFF000000, 0xFFFFFFFF));
    ASSERT_TRUE(linearTarget.CreateLineBrush({0, 0}, {0, 10}, 0xFF000000, 0xFFFFFFFF));
    GdipPathGradientBrush gradient, gradientTarget;
    ASSERT_TRUE(gradient.CreatePathGradientFromPath(square));
    ASSERT_TRUE(gradientTarget.CreatePathGradientFromPath(square));
    GdipPen pen;
    // The pen is made from the linear brush, so the fill it hands out later is a linear gradient
    // too.
    ASSERT_TRUE(pen.CreatePen2(linear, 2));

    struct Case {
        const char* name;
        std::function<bool(GdipBrush&)> copyInto;
        // A reference, so the cases work on the brushes above; solidTarget serves two of them and
        // must come through the first unchanged.
        GdipBrush& target;
        Gdiplus::BrushType kind;
    };
    const Case cases[] = {
        {"linear into solid", [&](GdipBrush& t) { return linear.CloneBrush(t); }, solidTarget,
         Gdiplus::BrushTypeSolidColor},
        {"path gradient into linear", [&](GdipBrush& t) { return gradient.CloneBrush(t); },
         linearTarget, Gdiplus::BrushTypeLinearGradient},
        {"solid into path gradient", [&](GdipBrush& t) { return solid.CloneBrush(t); },
         gradientTarget, Gdiplus::BrushTypePathGradient},
        {"pen's linear fill into solid", [&](GdipBrush& t) { return pen.GetPenBrushFill(t); },
         solidTarget, Gdiplus::BrushTypeSolidColor},
    };
    for (const Case& c : cases) {
        void* const held = c.target.GetHandle();
        // A new spy for each case starts with an empty list, so the count of 1 below belongs to
        // this case alone.
        const DeleteSpy<Gdiplus::GpBrush> spy("GdipDeleteBrush");
        ASSERT_TRUE(spy.Installed());
        EXPECT_FALSE(c.copyInto(c.target)) << c.name;
        EXPECT_EQ(LastStatus, Gdiplus::InvalidParameter) << c.name;
        // A refused copy leaves the target with the very object it had, not an equal one.
        EXPECT_EQ(c.target.GetHandle(), held) << c.name;
        EXPECT_EQ(c.target.GetBrushType(), c.kind) << c.name;
        // The copy, and only the copy, is gone.
        ASSERT_EQ(spy.Deleted().size(), 1u) << c.name;
        EXPECT_NE(spy.Deleted()[0], held) << c.name;
    }
    // An unchanged handle does not prove unchanged content, so the colour is read back as well.
    EXPECT_EQ(solidTarget.GetSolidFillColor(), 0xFF0000FFu);

    // A copy of the target's own kind replaces what it held.
    ASSERT_TRUE(gradient.CloneBrush(gradientTarget));
    EXPECT_EQ(gradientTarget.GetBrushType(), Gdiplus::BrushTypePathGradient);
}

} // namespace
