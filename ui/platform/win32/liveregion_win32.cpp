// SPDX-License-Identifier: MIT
// The live region on Windows: a child window of no size with a UI Automation
// provider of its own (see liveregion.h).
#include "platform/liveregion.h"

#include <QWidget>

#include <windows.h>

#include <oleauto.h>
#include <uiautomationcore.h>

#include <atomic>
#include <string>

namespace kivra {

namespace {

// UI Automation's own numbers (UIAutomationClient.h, which MinGW lacks).
constexpr PROPERTYID kName = 30005;
constexpr PROPERTYID kControlType = 30003;
constexpr PROPERTYID kAutomationId = 30011;
constexpr PROPERTYID kKeyboardFocusable = 30009;
constexpr PROPERTYID kControlElement = 30016;
constexpr PROPERTYID kContentElement = 30017;
constexpr PROPERTYID kLiveSetting = 30135;
constexpr int kTextControl = 50020;
constexpr int kPolite = 1;
constexpr EVENTID kLiveRegionChanged = 20024;
constexpr LONG kRootObjectId = -25; // UiaRootObjectId

// The core's functions, looked up once: MinGW has no import library for them, and
// where a Windows lacks them the region stays silent.
struct Core {
    // Each pointer stays null when the library or that one function is missing; complete() tells
    // whether all three were found.
    LRESULT(WINAPI* returnProvider)(HWND, WPARAM, LPARAM, IRawElementProviderSimple*) = nullptr;
    HRESULT(WINAPI* hostProvider)(HWND, IRawElementProviderSimple**) = nullptr;
    HRESULT(WINAPI* raiseEvent)(IRawElementProviderSimple*, EVENTID) = nullptr;

    static const Core& get()
    {
        // The lookup runs on the first call only, and C++ makes a second thread wait for it. The
        // library is never freed, so the pointers stay good until the program ends.
        static const Core core = [] {
            Core found;
            if (HMODULE module = LoadLibraryW(L"uiautomationcore.dll")) {
                const auto look = [module](auto& function, const char* name) {
                    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
                        reinterpret_cast<void*>(GetProcAddress(module, name)));
                };
                look(found.returnProvider, "UiaReturnRawElementProvider");
                look(found.hostProvider, "UiaHostProviderFromHwnd");
                look(found.raiseEvent, "UiaRaiseAutomationEvent");
            }
            return found;
        }();
        return core;
    }
    // tell() asks this before it makes the window and the provider, so code that runs only once
    // those exist calls the pointers without checking them again.
    bool complete() const { return returnProvider && hostProvider && raiseEvent; }
};

// The string is a copy that goes to whoever receives the VARIANT, to be freed there with
// VariantClear; a later setMessage() does not touch it.
VARIANT text(const std::wstring& value)
{
    VARIANT variant;
    variant.vt = VT_BSTR;
    variant.bstrVal = SysAllocStringLen(value.data(), static_cast<UINT>(value.size()));
    return variant;
}

VARIANT number(int value)
{
    VARIANT variant;
    variant.vt = VT_I4;
    variant.lVal = value;
    return variant;
}

VARIANT boolean(bool value)
{
    VARIANT variant;
    variant.vt = VT_BOOL;
    // VARIANT_TRUE is -1, not 1, so a C++ bool must not be stored here directly.
    variant.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return variant;
}

// The region's one element. UI Automation calls it on the window's own thread
// (COM threading), so the message needs no lock.
class RegionProvider final : public IRawElementProviderSimple {
public:
    explicit RegionProvider(HWND window)
        : window_(window)
    { }

    void setMessage(const QString& message) { message_ = message.toStdWString(); }
    // A client may hold the provider after its window is gone; from this call on,
    // get_HostRawElementProvider() answers with no host instead of using a dead handle.
    void forgetWindow() { window_ = nullptr; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_INVALIDARG;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IRawElementProviderSimple)) {
            *object = static_cast<IRawElementProviderSimple*>(this);
            // The pointer handed out carries a reference of its own, which the caller gives back
            // with Release().
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is kept in a local because the object, and references_ with it, may be gone by
        // the return.
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override
    {
        if (!options)
            return E_INVALIDARG;
        *options = static_cast<ProviderOptions>(ProviderOptions_ServerSideProvider | ProviderOptions_UseComThreading);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID, IUnknown** pattern) override
    {
        if (!pattern)
            return E_INVALIDARG;
        *pattern = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* value) override
    {
        if (!value)
            return E_INVALIDARG;
        // Leaves the value VT_EMPTY, which is what a property not listed below returns.
        VariantInit(value);
        switch (property) {
        case kName: *value = text(message_); break;
        case kControlType: *value = number(kTextControl); break;
        case kAutomationId: *value = text(L"announcer"); break;
        case kLiveSetting: *value = number(kPolite); break;
        case kKeyboardFocusable: *value = boolean(false); break;
        case kControlElement:
        case kContentElement: *value = boolean(true); break;
        default: break; // the host window's own, or none
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** host) override
    {
        if (!host)
            return E_INVALIDARG;
        *host = nullptr;
        return window_ ? Core::get().hostProvider(window_, host) : S_OK;
    }

private:
    // Private, so that only Release() can end the object: it cannot live on the stack or in a
    // plain unique_ptr.
    ~RegionProvider() = default;

    // Starts at one: the creator's reference, which ~LiveRegion() gives up.
    std::atomic<ULONG> references_{1};
    HWND window_;
    std::wstring message_;
};

constexpr const wchar_t* kClassName = L"KivraLiveRegion";

LRESULT CALLBACK regionProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* provider = reinterpret_cast<RegionProvider*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // The cast keeps the low 32 bits, as a 64-bit lParam may arrive without its sign extended:
    // 0xFFFFFFE7 is 4294967271 there, but -25 as a LONG. The provider is null while the window is
    // being created and once ~LiveRegion() has cleared it; the message then takes the default
    // path.
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == kRootObjectId && provider)
        return Core::get().returnProvider(window, wParam, lParam, provider);
    return DefWindowProcW(window, message, wParam, lParam);
}

void registerClass()
{
    // A class name can be registered only once per process, so all regions share this one attempt.
    // If it fails, CreateWindowExW fails too and tell() returns without a region.
    static const bool registered = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = regionProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClassName;
        return RegisterClassW(&windowClass) != 0;
    }();
    (void)registered;
}

} // namespace

// Made only once the window exists, and both members are filled at once, so a non-null native_
// means that both can be used.
struct LiveRegion::Native {
    HWND window = nullptr;
    RegionProvider* provider = nullptr;
};

LiveRegion::LiveRegion(QWidget& window)
    : window_(window)
{ }

LiveRegion::~LiveRegion()
{
    if (!native_)
        return;
    // Told first that the element is gone, as UI Automation asks of a window that ends.
    Core::get().returnProvider(native_->window, 0, 0, nullptr);
    // Cleared before DestroyWindow, which sends the window messages while it goes: regionProcedure
    // must not find the provider then.
    SetWindowLongPtrW(native_->window, GWLP_USERDATA, 0);
    DestroyWindow(native_->window);
    native_->provider->forgetWindow();
    // Deletes the provider unless a client still holds a reference, in which case the client's
    // last Release() does.
    native_->provider->Release();
}

void LiveRegion::tell(const QString& message)
{
    const Core& core = Core::get();
    if (!core.complete())
        return;
    if (!native_) {
        // Made with the first message to a shown window: none can be heard before.
        if (!window_.isVisible())
            return;
        registerClass();
        HWND window
            = CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                              reinterpret_cast<HWND>(window_.winId()), nullptr, GetModuleHandleW(nullptr), nullptr);
        // native_ is still null here, so the next message tries again.
        if (!window)
            return;
        native_ = std::make_unique<Native>();
        native_->window = window;
        native_->provider = new RegionProvider(window);
        // From here on regionProcedure can answer WM_GETOBJECT with the provider.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(native_->provider));
    }
    // Set before the event is raised, since a client that hears the event asks for the name and
    // must get the new text.
    native_->provider->setMessage(message);
    core.raiseEvent(native_->provider, kLiveRegionChanged);
}

} // namespace kivra
