/*
 * Carries out the trimmer's file, process and memory requests with Win32 calls. HoldIfSame
 * compares a file through ReadsExactly and returns the still open handle inside a HandleHold, so
 * the bytes compared stay in place until the hold is destroyed. Writing and running are passed on
 * to shared helpers.
 */
#include <algorithm>

#include "app/SystemServices.h"
#include "app/WorkingSetTrimmer.h"

#include "platform/Platform.h"

namespace {

class HandleHold : public FileHold {
public:
    explicit HandleHold(HANDLE file) : file_(file) {}
    ~HandleHold() override { CloseHandle(file_); }
    // The hold owns the handle; a copy would close it twice.
    HandleHold(const HandleHold&) = delete;
    HandleHold& operator=(const HandleHold&) = delete;

private:
    HANDLE file_;
};

bool ReadsExactly(HANDLE file, std::string_view bytes) {
    LARGE_INTEGER size{};
    // With equal sizes checked first, the loop need not look for surplus bytes at the end.
    if (!GetFileSizeEx(file, &size) || static_cast<ULONGLONG>(size.QuadPart) != bytes.size())
        return false;
    char chunk[4096];
    while (!bytes.empty()) {
        DWORD read = 0;
        const DWORD wanted = static_cast<DWORD>(std::min(bytes.size(), sizeof chunk));
        // A read of 0 bytes has to fail here, since remove_prefix(0) would repeat the loop
        // forever.
        if (!ReadFile(file, chunk, wanted, &read, nullptr) || read == 0 ||
            bytes.substr(0, read) != std::string_view(chunk, read))
            return false;
        bytes.remove_prefix(read);
    }
    return true;
}

} // namespace

std::string Win32TrimmerServices::WindowsDirectory() {
    char directory[MAX_PATH];
    const UINT length = GetWindowsDirectoryA(directory, MAX_PATH);
    // On success the length leaves out the final null; a buffer too small yields the needed size
    // instead, so MAX_PATH or more means no usable text.
    return length > 0 && length < MAX_PATH ? std::string(directory, length) : std::string();
}

std::unique_ptr<FileHold> Win32TrimmerServices::HoldIfSame(const std::string& path,
                                                          std::string_view bytes) {
    // Sharing reading only: nobody can write, rename or delete the file while
    // it is open, and starting it as a program still works.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return nullptr;
    // Owning the handle before the comparison closes the file when the bytes differ.
    auto hold = std::make_unique<HandleHold>(file);
    if (!ReadsExactly(file, bytes))
        return nullptr;
    return hold;
}

bool Win32TrimmerServices::WriteWholeFile(const std::string& path, std::string_view bytes) {
    return Win32SystemServices().WriteWholeFile(path, bytes);
}

bool Win32TrimmerServices::MoveReplacing(const std::string& from, const std::string& to) {
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
}

void Win32TrimmerServices::RemoveFile(const std::string& path) {
    DeleteFileA(path.c_str());
}

std::optional<DWORD> Win32TrimmerServices::RunHiddenAndWait(const std::string& application,
                                                            const std::string& commandLine) {
    // A tool that hangs is ended: the program trims itself instead, and
    // later trims and the program's end do not wait for it.
    return ::RunHiddenAndWait(application.c_str(), commandLine, kTrimToolTimeout);
}

void Win32TrimmerServices::EmptyOwnWorkingSet() {
    // Passing -1 for both sizes asks Windows to remove as many pages as possible from the working
    // set.
    SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
}
