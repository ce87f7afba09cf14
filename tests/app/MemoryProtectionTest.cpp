#include "app/MainForm.h"
#include "app/SkinStartup.h"

#include "tests/app/MainFormFixture.h"
#include "tests/support/MemoryRegions.h"
#include "tests/support/Soak.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

// A committed region that is writable and executable at once.
struct WritableCode {
    const void* base = nullptr;
    SIZE_T size = 0;
    DWORD protection = 0;
    DWORD type = 0; // MEM_IMAGE, MEM_MAPPED or MEM_PRIVATE
    std::string module;
};

std::string ModuleName(const void* allocationBase) {
    char name[MAX_PATH] = "";
    GetModuleFileNameA(static_cast<HMODULE>(const_cast<void*>(allocationBase)), name, sizeof name);
    return name;
}

bool WritableAndExecutable(DWORD protection) {
    const DWORD access = protection & 0xFF; // without PAGE_GUARD and the caching bits
    return access == PAGE_EXECUTE_READWRITE || access == PAGE_EXECUTE_WRITECOPY;
}

// Walks the whole address space. The loader's image sections of other
// modules (system DLLs) are the system's own and are set aside; this
// program's image and every private or mapped region count.
struct Walk {
    std::vector<WritableCode> ours, systems;
};
Walk FindWritableCode() {
    const HMODULE program = GetModuleHandleA(nullptr);
    Walk walk;
    ForEachMemoryRegion([&](const MEMORY_BASIC_INFORMATION& region) {
        if (region.State != MEM_COMMIT || !WritableAndExecutable(region.Protect))
            return;
        const WritableCode found{region.BaseAddress, region.RegionSize, region.Protect,
                                 region.Type, ModuleName(region.AllocationBase)};
        const bool systems = region.Type == MEM_IMAGE && region.AllocationBase != program;
        (systems ? walk.systems : walk.ours).push_back(found);
    });
    return walk;
}

std::string Describe(const std::vector<WritableCode>& regions) {
    std::ostringstream text;
    for (const WritableCode& r : regions)
        text << "\n  " << r.base << " +" << std::hex << r.size << " protection 0x" << r.protection
             << " type 0x" << r.type << std::dec << " " << r.module;
    return text.str();
}

bool Reports(const Walk& walk, const void* address) {
    for (const WritableCode& r : walk.ours)
        if (address >= r.base && address < static_cast<const char*>(r.base) + r.size)
            return true;
    return false;
}

// The real main window, skinned as the program skins it, looked at after
// each step: none of them leaves writable code behind (the skin reaches its
// object through plain functions, not through code made at run time).
TEST(MemoryProtection, TheSkinnedMainWindowMakesNoWritableCode) {
    SkinStartup skin(GetModuleHandleA(nullptr));
    skinSettings.deactivationRoutine = nullptr;
    MainForm form;
    std::vector<std::pair<const char*, Walk>> steps;
    ASSERT_TRUE(form.Create(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE, [&](HWND w) {
        OnMainFormCreated(skin.Engine(), w);
        steps.emplace_back("skin installed", FindWritableCode());
    }));
    const HWND w = form.Window();
    ASSERT_GE(FindWindowRecord(w), 1) << "the window was not skinned";
    DrainMessages();
    RedrawWindow(w, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    steps.emplace_back("painted", FindWritableCode());
    for (const HWND control : {form.编辑框1, form.组合框1, form.按钮1, form.按钮2})
        PassPointerOver(control);
    EXPECT_TRUE(FadeThroughTitleButtons(w));
    DrainMessages();
    steps.emplace_back("hovered", FindWritableCode());

    for (const auto& [step, walk] : steps) {
        EXPECT_TRUE(walk.ours.empty()) << step << ":" << Describe(walk.ours);
        std::printf("%s: %zu writable code regions of ours, %zu in other modules' images%s\n",
                    step, walk.ours.size(), walk.systems.size(), Describe(walk.systems).c_str());
    }
    DestroyWindow(w);
    DrainMessages();
}

// The walk is not blind: a block allocated writable and executable, and a
// page of this program's own code made writable, are both reported, and no
// longer once they are gone or restored.
TEST(MemoryProtection, TheWalkReportsWritableCodeOfOurOwn) {
    void* block = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(Reports(FindWritableCode(), block));
    VirtualFree(block, 0, MEM_RELEASE);
    EXPECT_FALSE(Reports(FindWritableCode(), block));

    const void* code = reinterpret_cast<const void*>(&FindWritableCode);
    DWORD was = 0;
    ASSERT_TRUE(VirtualProtect(const_cast<void*>(code), 1, PAGE_EXECUTE_READWRITE, &was));
    const Walk opened = FindWritableCode();
    DWORD unused = 0;
    VirtualProtect(const_cast<void*>(code), 1, was, &unused);
    EXPECT_TRUE(Reports(opened, code)) << "this program's image is not set aside";
    EXPECT_FALSE(Reports(FindWritableCode(), code));
}

} // namespace
