// SPDX-License-Identifier: MIT
// What the Windows suite asks of Windows itself, in the test's Wine prefix, as a
// Windows program sees it, one line on standard output:
//   probe style <title>       the window's border and title-bar style bits
//   probe iconic <title>      whether Windows has the window minimised
//   probe texts <title>       the shown texts of each window of that title, its controls'
//                             included, one a line, each window after a line "window"
//                             or, for a message box of another window, "box"
//   probe run <command line>  runs the command line as given, and ends with its status
//   probe manifest <file>     the program's application manifest
//   probe workdir <link>      the folder a shortcut starts its program in
//   probe hold <file> <ms>    keeps the file open, as a program using it does
#include <cstdio>
#include <cwchar>
#include <string>

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

namespace {

HWND windowTitled(const wchar_t* title)
{
    for (int tries = 0; tries < 50; ++tries) {
        if (HWND window = FindWindowW(nullptr, title))
            return window;
        Sleep(100);
    }
    return nullptr;
}

void say(const std::wstring& line)
{
    std::fputws(line.c_str(), stdout);
    std::fputws(L"\n", stdout);
}

std::wstring textOf(HWND window)
{
    wchar_t text[4096] = {};
    SendMessageTimeoutW(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, nullptr);
    return text;
}

BOOL CALLBACK sayText(HWND child, LPARAM)
{
    if (IsWindowVisible(child)) {
        const std::wstring text = textOf(child);
        if (!text.empty())
            say(text);
    }
    return TRUE;
}

struct Titled {
    const wchar_t* title;
};

BOOL CALLBACK sayWindow(HWND window, LPARAM titled)
{
    // A wizard's title ends in its page's subtitle, which may be a space alone.
    std::wstring title = textOf(window);
    while (!title.empty() && title.back() == L' ')
        title.pop_back();
    if (IsWindowVisible(window) && title == reinterpret_cast<const Titled*>(titled)->title) {
        say(GetWindow(window, GW_OWNER) ? L"box" : L"window");
        say(textOf(window));
        EnumChildWindows(window, sayText, 0);
    }
    return TRUE;
}

int run(const wchar_t* commandLine)
{
    std::wstring line = commandLine;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return 255;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 255;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return int(status);
}

int style(HWND window)
{
    const LONG_PTR bits = GetWindowLongPtrW(window, GWL_STYLE);
    const struct {
        LONG_PTR bit;
        const wchar_t* name;
    } names[] = {{WS_BORDER, L"border"},   {WS_DLGFRAME, L"dlgframe"},       {WS_THICKFRAME, L"thickframe"},
                 {WS_SYSMENU, L"sysmenu"}, {WS_MINIMIZEBOX, L"minimizebox"}, {WS_MAXIMIZEBOX, L"maximizebox"}};
    std::wstring line;
    for (const auto& name : names)
        if (bits & name.bit)
            line += (line.empty() ? L"" : L" ") + std::wstring(name.name);
    say(line);
    return 0;
}

int manifest(const wchar_t* file)
{
    HMODULE module = LoadLibraryExW(file, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    HRSRC found = module ? FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)) : nullptr;
    HGLOBAL data = found ? LoadResource(module, found) : nullptr;
    if (!data)
        return 1;
    std::fwrite(LockResource(data), 1, SizeofResource(module, found), stdout);
    return 0;
}

int workdir(const wchar_t* link)
{
    CoInitialize(nullptr);
    IShellLinkW* shortcut = nullptr;
    IPersistFile* file = nullptr;
    wchar_t folder[MAX_PATH] = {};
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&shortcut)))
        || FAILED(shortcut->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))
        || FAILED(file->Load(link, STGM_READ)) || FAILED(shortcut->GetWorkingDirectory(folder, MAX_PATH)))
        return 1;
    say(folder);
    return 0;
}

int hold(const wchar_t* file, int ms)
{
    // Shared for reading only, as a program that has a file open for its own use.
    HANDLE handle = CreateFileW(file, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return 1;
    say(L"held");
    std::fflush(stdout);
    Sleep(DWORD(ms));
    CloseHandle(handle);
    return 0;
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    if (argc < 3)
        return 2;
    const std::wstring what = argv[1];
    if (what == L"manifest")
        return manifest(argv[2]);
    if (what == L"workdir")
        return workdir(argv[2]);
    if (what == L"hold" && argc > 3)
        return hold(argv[2], _wtoi(argv[3]));
    if (what == L"run")
        return run(argv[2]);
    if (what == L"texts") {
        const Titled titled{argv[2]};
        EnumWindows(sayWindow, reinterpret_cast<LPARAM>(&titled));
        return 0;
    }
    HWND window = windowTitled(argv[2]);
    if (!window)
        return 1;
    if (what == L"style")
        return style(window);
    if (what == L"iconic") {
        say(IsIconic(window) ? L"iconic" : L"not iconic");
        return 0;
    }
    return 2;
}
