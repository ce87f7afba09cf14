#pragma once

// The program's one window: an edit box for the address, the player combo box
// and the two convert buttons, laid out in fixed pixels.

#include <windows.h>

#include <functional>
#include <string>

#include "app/PlayerCodeGenerator.h"

#include "platform/Platform.h"

inline constexpr char kMainFormTitle[] = "星河曲帖";
inline constexpr char kMainFormClass[] = "XingheQutieMainForm";
inline constexpr int kIconResource = 0x81;

enum MainFormControlId { kEditId = 1001, kComboId, kButton1Id, kButton2Id };

// Texts longer than this (characters) are shown on one scrolling line: the
// system's edit box wraps a long line in time that grows with the square of
// its length (Wine took 11 s for 32 KB, and minutes for a megabyte).
inline constexpr size_t kEditWrapLimit = 2000;

class MainForm : public PlayerForm {
public:
    MainForm() = default;
    MainForm(const MainForm&) = delete;
    MainForm& operator=(const MainForm&) = delete;
    ~MainForm() override;

    // Creates the window with its controls, hands it to onCreated (the skin
    // takes it there, before it is first shown) and shows it; false if
    // Windows refused.
    // onControlReplaced is told (with the window) when the edit box has been
    // made anew, as long texts make it (the skin takes the new one there).
    bool Create(HINSTANCE instance, int showCommand,
                const std::function<void(HWND)>& onCreated = {},
                std::function<void(HWND)> onControlReplaced = {});

    // PlayerForm
    HWND Window() const override { return hwnd_; }
    std::string Title() const override;
    std::string Text() const override;
    void SetText(const std::string& text) override;
    std::string SelectedPlayerText() const override;
    std::vector<UnkeptCharacter> UnkeptCharacters() const override;
    void SetButtonCaptions(const std::string& caption1, const std::string& caption2) override;
    void SetButton1Enabled(bool enabled) override;

    HWND 编辑框1 = nullptr;
    HWND 组合框1 = nullptr;
    HWND 按钮1 = nullptr;
    HWND 按钮2 = nullptr;

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControls(HINSTANCE instance);
    void FitComboBox();
    void FitEditTo(size_t length, bool keepText);
    void ReplaceEdit(bool wrap, bool keepText);
    static LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR form);
    void OnLongPaste();
    void OnLongText();
    void OnCommand(int id, int code);
    void OnNextControl(WPARAM wParam, LPARAM lParam);
    LRESULT DefaultButton() const;

    HWND hwnd_ = nullptr;
    HFONT font_ = nullptr;
    HWND lastFocus_ = nullptr;
    std::function<void(HWND)> onControlReplaced_;
    std::wstring pendingText_; // a long text sent to the edit box, set once it is replaced
    PlayerCodeGenerator generator_{*this};
};

// Where the message loop takes its messages from: GetMessageW, or a stand-in.
using MessageSource = BOOL(WINAPI*)(LPMSG, HWND, UINT, UINT);

// Runs the message loop until WM_QUIT; answers the exit code. An error from
// the source (-1) is skipped: it ends nothing and loses no text. The loop is
// Unicode: an ANSI loop would hand the (Unicode) edit box typed Chinese byte
// by byte, and every character GBK cannot hold as "?".
int RunMessageLoop(HWND mainWindow, MessageSource source = GetMessageW);
