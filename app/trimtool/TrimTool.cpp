// The program's working-set tool: empties the working set of the process whose
// id is its only argument. The program carries it as data and runs it hidden.

#include <windows.h>

namespace {

enum ExitCode : int { kTrimmed = 0, kUsage = 1, kNoProcess = 2, kNotTrimmed = 3 };

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The decimal process id the text consists of (blanks around it allowed);
// 0, which no process can be trimmed under, for anything else.
DWORD ParseProcessId(const char* text) {
    while (IsBlank(*text))
        ++text;
    unsigned long long id = 0;
    const char* digits = text;
    for (; *text >= '0' && *text <= '9'; ++text) {
        id = id * 10 + static_cast<unsigned>(*text - '0');
        if (id > MAXDWORD)
            return 0;
    }
    if (text == digits)
        return 0;
    while (IsBlank(*text))
        ++text;
    return *text == '\0' ? static_cast<DWORD>(id) : 0;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    const DWORD id = ParseProcessId(commandLine);
    if (id == 0)
        return kUsage;
    HANDLE process = OpenProcess(PROCESS_SET_QUOTA | PROCESS_QUERY_INFORMATION, FALSE, id);
    if (!process)
        return kNoProcess;
    const BOOL trimmed =
        SetProcessWorkingSetSize(process, static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
    CloseHandle(process);
    return trimmed ? kTrimmed : kNotTrimmed;
}
