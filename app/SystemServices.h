#pragma once

// The general services the program takes from Windows, behind one interface so
// that tests can stand in for the parts a test cannot drive (the message box).

#include <windows.h>

#include <string>
#include <string_view>

class SystemServices {
public:
    virtual ~SystemServices() = default;

    // Puts text on the clipboard as CF_TEXT, owned by owner. False when the
    // clipboard could not be taken or written.
    virtual bool SetClipboardText(HWND owner, std::string_view text) = 0;
    // A modal message box; answers the id of the button that closed it.
    virtual int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption,
                               UINT flags) = 0;
    // The variable's value; empty when it is not set.
    virtual std::string GetEnvironmentText(const std::string& name) = 0;
    virtual bool FileExists(const std::string& path) = 0;
    // Creates or replaces the file with exactly these bytes.
    virtual bool WriteWholeFile(const std::string& path, std::string_view bytes) = 0;
    // Runs the command line with its window hidden and waits until it ends.
    virtual bool RunHiddenAndWait(const std::string& commandLine) = 0;
    // Windows of the NT family (2000, XP and later).
    virtual bool IsNtFamily() = 0;
};

// The Win32 services, unless a test has put others in their place.
SystemServices& Services();
// Replaces the services (nullptr restores the Win32 ones); answers the previous ones.
SystemServices* SetServices(SystemServices* services);

// The real Win32 implementation.
class Win32SystemServices : public SystemServices {
public:
    bool SetClipboardText(HWND owner, std::string_view text) override;
    int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption,
                       UINT flags) override;
    std::string GetEnvironmentText(const std::string& name) override;
    bool FileExists(const std::string& path) override;
    bool WriteWholeFile(const std::string& path, std::string_view bytes) override;
    bool RunHiddenAndWait(const std::string& commandLine) override;
    bool IsNtFamily() override;
};
