// SPDX-License-Identifier: MIT
// A UI Automation client, as a Windows screen reader is one, for the UI Automation
// suite (tst_uia): it finds a window by its title, listens over the window's whole
// tree for the events a screen reader speaks from, and answers commands on its
// standard input, one line each, on its standard output:
//   attach <title>   wait for the window and listen to it
//   tree             every element of the window, one line each, then "end <count> <ms>"
//   quit
// An element is told as "element", then, tab-separated: control type, automation id,
// name, full description, position in set, size of set, live setting, keyboard
// focusable, offscreen; an event as "event <event id> <ms since start>" and the same
// fields. "unsupported <what>" on the first line says this system's UI Automation
// cannot serve a client (the suite then skips, saying so).
//
// It uses the core client API (uiautomationcore.dll), looked up at run time: MinGW's
// headers declare none of it and MinGW has no import library for it. Wine 10's core
// walks a tree only in one UiaFind over all of it with no condition (a condition on a
// property answers E_NOTIMPL, UiaNavigate finds nothing); so a long list is read from
// the events of the lines reached, as a screen reader reads it.
#include <windows.h>

#include <oleauto.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

DECLARE_HANDLE(HUIANODE);
DECLARE_HANDLE(HUIAEVENT);

enum TreeScope { TreeScope_Element = 1, TreeScope_Children = 2, TreeScope_Descendants = 4, TreeScope_Subtree = 7 };
enum ConditionType { ConditionType_True = 0, ConditionType_False = 1, ConditionType_Property = 2 };
enum AutomationElementMode { AutomationElementMode_None = 0, AutomationElementMode_Full = 1 };

struct UiaCondition {
    ConditionType type;
};
struct UiaCacheRequest {
    UiaCondition* viewCondition;
    TreeScope scope;
    int* properties;
    int propertyCount;
    int* patterns;
    int patternCount;
    AutomationElementMode mode;
};
struct UiaFindParams {
    int maxDepth;
    BOOL findFirst;
    BOOL excludeRoot;
    UiaCondition* findCondition;
};
struct UiaEventArgs {
    int type;
    int eventId;
};
typedef void(WINAPI UiaEventCallback)(UiaEventArgs* args, SAFEARRAY* requestedData, BSTR treeStructure);

struct Api {
    HRESULT(WINAPI* nodeFromHandle)(HWND, HUIANODE*);
    BOOL(WINAPI* nodeRelease)(HUIANODE);
    HRESULT(WINAPI* find)(HUIANODE, UiaFindParams*, UiaCacheRequest*, SAFEARRAY**, SAFEARRAY**, SAFEARRAY**);
    HRESULT(WINAPI* addEvent)(HUIANODE, int, UiaEventCallback*, TreeScope, int*, int, UiaCacheRequest*, HUIAEVENT*);
} api;

// The properties every element and event is told with, in this order.
int properties[] = {
    30003, // control type
    30011, // automation id
    30005, // name
    30159, // full description
    30152, // position in set
    30153, // size of set
    30135, // live setting
    30009, // keyboard focusable
    30022, // offscreen
};
constexpr int kPropertyCount = sizeof properties / sizeof properties[0];

UiaCondition trueCondition{ConditionType_True};

UiaCacheRequest elementRequest()
{
    return {&trueCondition, TreeScope_Element, properties, kPropertyCount, nullptr, 0, AutomationElementMode_Full};
}

CRITICAL_SECTION printing;
LARGE_INTEGER started, frequency;

long long millisecondsSinceStart()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return (now.QuadPart - started.QuadPart) * 1000 / frequency.QuadPart;
}

// Text for one line: tabs and line ends would split its fields.
std::string utf8(const wchar_t* text)
{
    std::string out;
    if (!text)
        return out;
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    out.resize(static_cast<std::size_t>(size > 0 ? size - 1 : 0));
    if (size > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    for (char& c : out)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return out;
}

std::string field(const VARIANT& value)
{
    switch (value.vt) {
    case VT_BSTR: return utf8(value.bstrVal);
    case VT_I4: return std::to_string(value.lVal);
    case VT_BOOL: return value.boolVal ? "true" : "false";
    case VT_EMPTY: return "";
    default: return "-"; // not supported, or a type no field here has
    }
}

// The row's properties from a 2-D array of requested data: column 0 is the node.
std::string fields(SAFEARRAY* data, LONG row)
{
    std::string line;
    for (LONG column = 1; column <= kPropertyCount; ++column) {
        VARIANT value;
        VariantInit(&value);
        LONG at[2] = {row, column};
        if (SUCCEEDED(SafeArrayGetElement(data, at, &value)))
            line += field(value);
        VariantClear(&value);
        if (column < kPropertyCount)
            line += '\t';
    }
    return line;
}

LONG rowsOf(SAFEARRAY* data)
{
    LONG low = 0, high = -1;
    if (!data || FAILED(SafeArrayGetLBound(data, 1, &low)) || FAILED(SafeArrayGetUBound(data, 1, &high)))
        return 0;
    return high - low + 1;
}

void say(const std::string& line)
{
    EnterCriticalSection(&printing);
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    LeaveCriticalSection(&printing);
}

void WINAPI onEvent(UiaEventArgs* args, SAFEARRAY* data, BSTR)
{
    const long long at = millisecondsSinceStart();
    say("event " + std::to_string(args->eventId) + " " + std::to_string(at) + "\t"
        + (rowsOf(data) > 0 ? fields(data, 0) : std::string()));
}

HUIANODE window = nullptr;

bool attach(const std::wstring& title)
{
    HWND hwnd = nullptr;
    for (int i = 0; i < 300 && !hwnd; ++i) {
        hwnd = FindWindowW(nullptr, title.c_str());
        if (!hwnd)
            Sleep(100);
    }
    if (!hwnd || FAILED(api.nodeFromHandle(hwnd, &window)))
        return false;
    UiaCacheRequest request = elementRequest();
    // Focus changed, live region changed, notification, element selected.
    for (const int event : {20005, 20024, 20035, 20012}) {
        HUIAEVENT handle = nullptr;
        const HRESULT result = api.addEvent(window, event, onEvent, TreeScope_Subtree, nullptr, 0, &request, &handle);
        if (FAILED(result)) {
            say("unsupported event " + std::to_string(event) + " (" + std::to_string(static_cast<long>(result)) + ")");
            return false;
        }
    }
    return true;
}

void tree()
{
    const long long from = millisecondsSinceStart();
    UiaFindParams params{-1, FALSE, FALSE, &trueCondition};
    UiaCacheRequest request = elementRequest();
    SAFEARRAY *data = nullptr, *offsets = nullptr, *structures = nullptr;
    const HRESULT result = api.find(window, &params, &request, &data, &offsets, &structures);
    const LONG rows = SUCCEEDED(result) ? rowsOf(data) : 0;
    for (LONG row = 0; row < rows; ++row)
        say("element\t" + fields(data, row));
    if (data)
        SafeArrayDestroy(data);
    if (offsets)
        SafeArrayDestroy(offsets);
    if (structures)
        SafeArrayDestroy(structures);
    say("end " + std::to_string(rows) + " " + std::to_string(millisecondsSinceStart() - from));
}

std::wstring wide(const std::string& text)
{
    std::wstring out(text.size(), L'\0');
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(),
                                         static_cast<int>(out.size()));
    out.resize(static_cast<std::size_t>(size > 0 ? size : 0));
    return out;
}

template <typename F>
bool load(HMODULE module, const char* name, F& function)
{
    function = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    if (!function)
        say(std::string("unsupported ") + name);
    return function != nullptr;
}

} // namespace

int main()
{
    InitializeCriticalSection(&printing);
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&started);
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
    if (!core) {
        say("unsupported uiautomationcore.dll");
        return 2;
    }
    if (!load(core, "UiaNodeFromHandle", api.nodeFromHandle) || !load(core, "UiaNodeRelease", api.nodeRelease)
        || !load(core, "UiaFind", api.find) || !load(core, "UiaAddEvent", api.addEvent))
        return 2;
    say("ready");

    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, stdin)) {
        std::string line(buffer);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        const std::string command = line.substr(0, line.find(' '));
        const std::string argument = line.find(' ') == std::string::npos ? "" : line.substr(line.find(' ') + 1);
        if (command == "attach") {
            say(attach(wide(argument)) ? "attached" : "unsupported attach");
        } else if (command == "tree") {
            tree();
        } else if (command == "quit") {
            break;
        } else {
            say("unknown " + command);
        }
    }
    std::fflush(stdout);
    // Wine's client keeps threads of its own for the events: the process ends here.
    ExitProcess(0);
}
