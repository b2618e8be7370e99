#include "view/win32/AccessibleName.h"

#include "view/win32/WideText.h"

#include <atomic>
#include <commctrl.h>
#include <objbase.h>
#include <oleacc.h>
#include <utility>

namespace calvaro::win32 {

namespace {

// What a named control keeps, from its naming until it is destroyed.
struct TNaming {
    std::wstring name; // empty: the control's text
    bool textIsDescription;
};

constexpr UINT_PTR kSubclassId = 0x4d534141; // "MSAA"

// What the answers need of COM and MSAA, loaded with the first question of a screen reader:
// linked, these libraries would cost every start some 7 ms and 1 MB under Wine, asked or
// not. They stay loaded, and the thread in its COM apartment, until the program ends, as a
// reader may hold an answer until then.
struct TMsaa {
    decltype(&CreateStdAccessibleObject) createStdAccessibleObject = nullptr;
    decltype(&LresultFromObject) lresultFromObject = nullptr;
    decltype(&SysAllocStringLen) sysAllocStringLen = nullptr;

    bool Ready() const noexcept {
        return createStdAccessibleObject && lresultFromObject && sysAllocStringLen;
    }
};

template <class Function> void Load(Function& function, HMODULE library, const char* name) {
    // Through void (*)(), which any function pointer may be cast from and to.
    function = library ? reinterpret_cast<Function>(
                             reinterpret_cast<void (*)()>(GetProcAddress(library, name)))
                       : nullptr;
}

const TMsaa& Msaa() noexcept {
    static const TMsaa msaa = [] {
        TMsaa loaded;
        const HMODULE com = LoadLibraryW(L"ole32.dll");
        decltype(&CoInitializeEx) join = nullptr;
        Load(join, com, "CoInitializeEx");
        // An answer is handed to the reader's process through COM; a thread already in
        // an apartment, of either kind, stays in it.
        const HRESULT joined =
            join != nullptr ? join(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)
                            : E_FAIL;
        if (FAILED(joined) && joined != RPC_E_CHANGED_MODE)
            return loaded;
        const HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
        Load(loaded.createStdAccessibleObject, oleacc, "CreateStdAccessibleObject");
        Load(loaded.lresultFromObject, oleacc, "LresultFromObject");
        Load(loaded.sysAllocStringLen, LoadLibraryW(L"oleaut32.dll"), "SysAllocStringLen");
        return loaded;
    }();
    return msaa;
}

bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// A caption as it is read: "Run &All" is "Run All", "&&" one "&".
std::wstring WithoutMnemonic(const std::wstring& caption) {
    std::wstring read;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == L'&' && i + 1 < caption.size())
            ++i;
        read += caption[i];
    }
    return read;
}

// The role of a control of the system's classes.
LONG RoleOfKind(HWND control) {
    wchar_t name[32] = L"";
    GetClassNameW(control, name, 32);
    if (_wcsicmp(name, WC_BUTTONW) == 0) {
        switch (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
            return ROLE_SYSTEM_CHECKBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return ROLE_SYSTEM_RADIOBUTTON;
        case BS_GROUPBOX:
            return ROLE_SYSTEM_GROUPING;
        default:
            return ROLE_SYSTEM_PUSHBUTTON;
        }
    }
    // clang-format off
    const std::pair<const wchar_t*, LONG> roles[] = {
        {WC_EDITW, ROLE_SYSTEM_TEXT},         {WC_COMBOBOXW, ROLE_SYSTEM_COMBOBOX},
        {WC_STATICW, ROLE_SYSTEM_STATICTEXT}, {WC_TREEVIEWW, ROLE_SYSTEM_OUTLINE},
        {WC_LISTVIEWW, ROLE_SYSTEM_LIST},     {PROGRESS_CLASSW, ROLE_SYSTEM_PROGRESSBAR},
    };
    // clang-format on
    for (const auto& [kindName, role] : roles)
        if (_wcsicmp(kindName, name) == 0)
            return role;
    return ROLE_SYSTEM_CLIENT;
}

HRESULT Text(const std::wstring& text, BSTR* out) {
    if (out == nullptr)
        return E_POINTER;
    *out = Msaa().sysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// The system's own accessible object of a control, with our name (and description) in
// place of its. Written here because the documented way, IAccPropServices, is not
// implemented under Wine; every other question goes to the system's object unchanged.
class TNamedAccessible final : public IAccessible, public IOleWindow {
public:
    TNamedAccessible(HWND control, IAccessible* standard, TNaming naming)
        : control_(control)
        , standard_(standard)
        , naming_(std::move(naming)) {}
    TNamedAccessible(const TNamedAccessible&) = delete;
    TNamedAccessible& operator=(const TNamedAccessible&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr)
            return E_POINTER;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible))
            *out = static_cast<IAccessible*>(this);
        else if (iid == __uuidof(IOleWindow))
            *out = static_cast<IOleWindow*>(this);
        else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

    // IDispatch: clients of MSAA call through the table, not by name.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count == nullptr)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    // IOleWindow: the control, for WindowFromAccessibleObject.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
        if (window == nullptr)
            return E_POINTER;
        *window = control_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (!IsSelf(child))
            return standard_->get_accName(child, name);
        return Text(naming_.name.empty() ? WithoutMnemonic(ToWide(WindowText(control_)))
                                         : naming_.name,
                    name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (!IsSelf(child) || !naming_.textIsDescription)
            return standard_->get_accDescription(child, description);
        return Text(ToWide(WindowText(control_)), description);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return standard_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        return standard_->get_accChild(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        const HRESULT result = standard_->get_accRole(child, role);
        // Only where the system knows no better than a bare client area.
        if (result == S_OK && IsSelf(child) && role->vt == VT_I4 &&
            role->lVal == ROLE_SYSTEM_CLIENT)
            role->lVal = RoleOfKind(control_);
        return result;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return standard_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
        return standard_->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

private:
    ~TNamedAccessible() { standard_->Release(); }

    std::atomic<ULONG> references_{1};
    const HWND control_;
    IAccessible* const standard_;
    const TNaming naming_;
};

// The control's answer to a screen reader that asks for its client object; anything else
// is the control's own. Nothing may unwind into the system's code.
LRESULT AnswerForClient(HWND control, WPARAM wParam, const TNaming& naming) noexcept {
    const TMsaa& msaa = Msaa();
    IAccessible* standard = nullptr;
    if (!msaa.Ready() ||
        FAILED(msaa.createStdAccessibleObject(control, OBJID_CLIENT, __uuidof(IAccessible),
                                              reinterpret_cast<void**>(&standard))))
        return DefSubclassProc(control, WM_GETOBJECT, wParam, static_cast<LPARAM>(OBJID_CLIENT));
    TNamedAccessible* named = nullptr;
    try {
        named = new TNamedAccessible(control, standard, naming);
    } catch (...) {
        standard->Release();
        return DefSubclassProc(control, WM_GETOBJECT, wParam, static_cast<LPARAM>(OBJID_CLIENT));
    }
    const LRESULT result =
        msaa.lresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(named));
    named->Release(); // the marshalled object holds its own reference
    return result;
}

LRESULT CALLBACK NamedControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                  UINT_PTR /*id*/, DWORD_PTR data) {
    auto* naming = reinterpret_cast<TNaming*>(data);
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT)
        return AnswerForClient(control, wParam, *naming);
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(control, NamedControlProc, kSubclassId);
        delete naming;
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

void SetAccessibleName(HWND control, TNaming naming) {
    DWORD_PTR previous = 0;
    if (GetWindowSubclass(control, NamedControlProc, kSubclassId, &previous)) {
        *reinterpret_cast<TNaming*>(previous) = std::move(naming);
        return;
    }
    // Freed as the control is destroyed.
    auto* const kept = new TNaming(std::move(naming));
    if (!SetWindowSubclass(control, NamedControlProc, kSubclassId,
                           reinterpret_cast<DWORD_PTR>(kept)))
        delete kept;
}

} // namespace

void SetAccessibleNames(HWND window, std::span<const TAccessibleName> names) {
    for (const TAccessibleName& entry : names) {
        const HWND control = GetDlgItem(window, entry.controlId);
        if (control == nullptr)
            continue;
        SetAccessibleName(
            control, TNaming{entry.name != nullptr ? entry.name : L"", entry.textIsDescription});
    }
}

} // namespace calvaro::win32
