#include "skin/core/PropertyKeys.h"

#include <array>
#include <bitset>
#include <mutex>
#include <unordered_map>

namespace {

// The keys kept in the process: those only this system sets. "Mb_zpf" may be
// set by other components too, and the host's keys only by them.
constexpr std::array kOwnKeys = {
    PropKey::Hw_hProc, PropKey::Hw_lbID,  PropKey::Hw_FuID,   PropKey::Kj_hProc,
    PropKey::Kj_lbID,  PropKey::Kj_FuID,  PropKey::Kj_Ztys,   PropKey::Kj_dxjb,
    PropKey::Kj_wtjb,  PropKey::Ck_Ycjdx, PropKey::Ck_wtjbdx,
};

// The key's place among kOwnKeys; -1 for another key. Callers pass the
// PropKey arrays themselves, so their addresses tell the keys apart.
int OwnKeyIndex(const char* key) {
    for (std::size_t i = 0; i < kOwnKeys.size(); ++i)
        if (kOwnKeys[i] == key)
            return static_cast<int>(i);
    return -1;
}

struct WindowProperties {
    std::array<INT_PTR, kOwnKeys.size()> values{};
    std::bitset<kOwnKeys.size()> present;
};

class PropertyCopies {
public:
    // The value, if the window has the property.
    bool Find(HWND window, int key, INT_PTR& value) {
        const std::lock_guard lock(mutex_);
        const auto found = windows_.find(window);
        if (found == windows_.end() || !found->second.present[key])
            return false;
        value = found->second.values[key];
        return true;
    }
    void Store(HWND window, int key, INT_PTR value) {
        const std::lock_guard lock(mutex_);
        WindowProperties& properties = windows_[window];
        properties.values[key] = value;
        properties.present[key] = true;
        // Windows go without telling: their copies are let go now and then,
        // each time the number of windows has doubled.
        if (windows_.size() >= 2 * swept_)
            SweepGoneWindows();
    }
    void Erase(HWND window, int key) {
        const std::lock_guard lock(mutex_);
        const auto found = windows_.find(window);
        if (found == windows_.end())
            return;
        found->second.present[key] = false;
        if (found->second.present.none())
            windows_.erase(found);
    }
    void Forget(HWND window) {
        const std::lock_guard lock(mutex_);
        windows_.erase(window);
    }
    void ForgetWithGoneWindows(HWND window) {
        const std::lock_guard lock(mutex_);
        windows_.erase(window);
        SweepGoneWindows();
    }

private:
    void SweepGoneWindows() {
        std::erase_if(windows_, [](const auto& entry) { return !IsWindow(entry.first); });
        swept_ = std::max<std::size_t>(windows_.size(), 64);
    }

    std::mutex mutex_;
    std::unordered_map<HWND, WindowProperties> windows_;
    std::size_t swept_ = 64;
};

PropertyCopies& Copies() {
    static PropertyCopies copies;
    return copies;
}

// Writing a property and its copy is one step for other threads.
std::mutex& Writing() {
    static std::mutex writing;
    return writing;
}

// A window of this process: false for a window gone (and for another
// process's, whose properties the skin does not keep).
bool OfThisProcess(HWND window) {
    DWORD process = 0;
    return GetWindowThreadProcessId(window, &process) != 0 && process == GetCurrentProcessId();
}

} // namespace

INT_PTR GetPropValue(HWND window, const char* key) {
    const int own = OwnKeyIndex(key);
    if (own < 0)
        return reinterpret_cast<INT_PTR>(GetPropA(window, key));
    if (!OfThisProcess(window)) {
        // A window gone has no properties; its handle finds no copy later.
        Copies().Forget(window);
        return reinterpret_cast<INT_PTR>(GetPropA(window, key));
    }
    INT_PTR value = 0;
    return Copies().Find(window, own, value) ? value : 0;
}

void SetPropValue(HWND window, const char* key, INT_PTR value) {
    const int own = OwnKeyIndex(key);
    if (own < 0 || !OfThisProcess(window)) {
        SetPropA(window, key, reinterpret_cast<HANDLE>(value));
        return;
    }
    const std::lock_guard lock(Writing());
    INT_PTR kept = 0;
    if (Copies().Find(window, own, kept) && kept == value)
        return;
    if (!SetPropA(window, key, reinterpret_cast<HANDLE>(value))) {
        Copies().Forget(window);
        return;
    }
    Copies().Store(window, own, value);
}

void RemovePropValue(HWND window, const char* key) {
    const std::lock_guard lock(Writing());
    RemovePropA(window, key);
    if (const int own = OwnKeyIndex(key); own >= 0)
        Copies().Erase(window, own);
}

void ForgetProperties(HWND window) {
    Copies().ForgetWithGoneWindows(window);
}
