#pragma once

// The few Windows services that more than one subsystem needs, written once:
// text conversion at the ANSI border, the default window colour and random
// numbers.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

// Text in the ANSI code page (GBK on a Chinese system) to UTF-16 and back.
std::wstring AnsiToWide(std::string_view text);
std::string WideToAnsi(std::wstring_view text);

// The text of a window, in the ANSI code page.
std::string WindowText(HWND window);

// Runs a command line with its window hidden and waits until it ends, or
// for at most the given time, after which the process is ended; application,
// when given, names the program (then not searched for). Answers its exit
// code, nothing when it could not be started or did not end in time.
std::optional<DWORD> RunHiddenAndWait(const char* application, std::string commandLine,
                                      DWORD milliseconds = INFINITE);

// The bytes of one of the program's own RCDATA resources; empty when there is
// none. They live as long as the program.
std::string_view ResourceBytes(const char* name);

// The system colour of dialog faces, which unskinned windows are painted in.
COLORREF DefaultWindowColor();

// A uniformly chosen integer from 0 to bound - 1; 0 when bound is below 2.
int RandomBelow(int bound);
