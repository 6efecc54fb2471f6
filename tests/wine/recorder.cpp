// SPDX-License-Identifier: MIT
// Stands in, in the test's Wine prefix only, for the handler of https:// addresses:
// writes the command line it was given to C:\kivra-opened.txt, one line a call.
#include <cstdio>
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR commandLine, int show)
{
    (void)instance;
    (void)previous;
    (void)show;
    FILE* out = _wfopen(L"C:\\kivra-opened.txt", L"a, ccs=UTF-8");
    if (!out)
        return 1;
    fwprintf(out, L"%ls\n", commandLine);
    fclose(out);
    return 0;
}
