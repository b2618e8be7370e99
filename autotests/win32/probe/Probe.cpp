// Reads a program's window from outside its process, as the end-to-end tests need it; the
// window is the calculator's, or the one of the caption given last (--caption <text>):
//   probe state           one JSON object: the window and each control (class, text, place,
//                         style, visibility, a progress bar's position and range) and which
//                         control has the focus
//   probe tree            the items of the window's tree view, in order: one JSON array of
//                         {"text", "level", "checked"}
//   probe names           what a screen reader reads of each control through MSAA: one JSON
//                         array of {"id", "name", "role", "description"}, null where the
//                         control has none
//   probe wait <seconds>  waits until the window is shown; exit code 1 when it is not in time
//   probe close           asks the window to close, as its close box does
//   probe debug <program> runs the program under this debugger, writes what the program gives
//                         the debugger (OutputDebugString) to standard output, and ends with
//                         the program's exit code
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <windows.h>
// After windows.h, whose types it uses.
#include <commctrl.h>
#include <oleacc.h>

namespace {

// Matched against the whole window title by each command except debug; wmain may replace it before
// the command runs.
std::wstring g_caption = L"Passive View - Sample 01";

std::string Json(const std::wstring& text) {
    std::string out = "\"";
    for (const wchar_t c : text) {
        if (c == L'"' || c == L'\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c > 0x7e) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::wstring TextOf(HWND window) {
    // WM_GETTEXT reaches into the other process; GetWindowText would not for its controls.
    const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    // The size given to WM_GETTEXT counts the terminator; the answer does not, so the resize drops
    // it.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    return name;
}

// With a null parent the place stays in screen coordinates, otherwise it is relative to the
// parent's client area. The last two numbers of the place are width and height, not a corner.
std::string Describe(HWND window, HWND parent) {
    RECT rect{};
    GetWindowRect(window, &rect);
    if (parent != nullptr)
        MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
    char numbers[256];
    std::snprintf(numbers, sizeof numbers,
                  "\"id\": %d, \"place\": [%ld, %ld, %ld, %ld], \"style\": %lu, \"exStyle\": %lu, "
                  "\"visible\": %s",
                  GetDlgCtrlID(window), rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top,
                  static_cast<unsigned long>(GetWindowLongW(window, GWL_STYLE)),
                  static_cast<unsigned long>(GetWindowLongW(window, GWL_EXSTYLE)),
                  IsWindowVisible(window) ? "true" : "false");
    std::string progress;
    // Asked of progress bars only, since message numbers in this range mean something else to
    // other classes. PBM_GETRANGE with FALSE returns the upper limit.
    if (ClassOf(window) == PROGRESS_CLASSW)
        progress = ", \"position\": " + std::to_string(SendMessageW(window, PBM_GETPOS, 0, 0)) +
                   ", \"range\": " + std::to_string(SendMessageW(window, PBM_GETRANGE, FALSE, 0));
    return "{\"class\": " + Json(ClassOf(window)) + ", \"text\": " + Json(TextOf(window)) + ", " +
           numbers + progress + "}";
}

BOOL CALLBACK AddChild(HWND child, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

int State() {
    const HWND window = FindWindowW(nullptr, g_caption.c_str());
    if (window == nullptr) {
        std::fprintf(stderr, "no window \"%ls\"\n", g_caption.c_str());
        return 1;
    }
    RECT client{};
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    GetClientRect(window, &client);
    // GetFocus knows only the calling thread's focus, so the other thread is asked through this
    // structure. It starts zeroed: if the call fails, the output says focus 0 and active false.
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);
    std::vector<HWND> children;
    // The enumeration goes down to nested children too; each is described relative to the main
    // window, not to its direct parent.
    EnumChildWindows(window, AddChild, reinterpret_cast<LPARAM>(&children));

    std::string out = "{\"window\": " + Describe(window, nullptr);
    out += ", \"client\": [" + std::to_string(client.right) + ", " + std::to_string(client.bottom) +
           "]";
    out += ", \"focus\": " + std::to_string(thread.hwndFocus ? GetDlgCtrlID(thread.hwndFocus) : 0);
    out += ", \"active\": " + std::string(thread.hwndActive == window ? "true" : "false");
    out += ", \"controls\": [";
    for (std::size_t i = 0; i < children.size(); ++i)
        out += (i ? ", " : "") + Describe(children[i], window);
    out += "]}\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}

// The tree view's items live in the other process: each is read there into a buffer of ours
// in that process's memory.
class TRemoteItem {
public:
    // One block in the other process holds the TVITEMW at its start and kText bytes of text right
    // after it. The three access rights serve to allocate the block, fill in the request and read
    // the answer. If the process cannot be opened, memory_ stays null and Ready returns false, so
    // callers must check it before Read.
    explicit TRemoteItem(HWND tree) {
        DWORD id = 0;
        GetWindowThreadProcessId(tree, &id);
        process_ =
            OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, id);
        if (process_ != nullptr)
            memory_ = static_cast<char*>(VirtualAllocEx(process_, nullptr, sizeof(TVITEMW) + kText,
                                                        MEM_COMMIT, PAGE_READWRITE));
    }
    TRemoteItem(const TRemoteItem&) = delete;
    TRemoteItem& operator=(const TRemoteItem&) = delete;
    ~TRemoteItem() {
        // Freeing the block needs the process handle, so the handle is closed last.
        if (memory_ != nullptr)
            VirtualFreeEx(process_, memory_, 0, MEM_RELEASE);
        if (process_ != nullptr)
            CloseHandle(process_);
    }
    bool Ready() const { return memory_ != nullptr; }

    // The item's text and state (the check box's picture is in its state).
    bool Read(HWND tree, HTREEITEM item, std::wstring& text, UINT& state) {
        // The structure is built here, copied over, filled in by the tree view and copied back.
        // Both processes need the same pointer size, because TVITEMW holds pointers and its layout
        // changes with them.
        TVITEMW data{};
        data.mask = TVIF_TEXT | TVIF_STATE | TVIF_HANDLE;
        data.stateMask = TVIS_STATEIMAGEMASK;
        data.hItem = item;
        // An address in the other process, just behind the structure: the tree view writes the
        // text there, and a pointer to our own buffer would mean nothing to it.
        data.pszText = reinterpret_cast<wchar_t*>(memory_ + sizeof data);
        // 512 bytes make 256 characters, the terminator included, so a longer item text is cut.
        data.cchTextMax = kText / sizeof(wchar_t);
        wchar_t buffer[kText / sizeof(wchar_t)] = L"";
        SIZE_T done = 0;
        // The order matters: write the request, let the tree view answer, then read back the
        // structure and the text. The first step that fails ends the chain, and the caller's text
        // and state stay untouched.
        if (!WriteProcessMemory(process_, memory_, &data, sizeof data, &done) ||
            !SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(memory_)) ||
            !ReadProcessMemory(process_, memory_, &data, sizeof data, &done) ||
            !ReadProcessMemory(process_, memory_ + sizeof data, buffer, sizeof buffer, &done))
            return false;
        buffer[std::size(buffer) - 1] = L'\0';
        text = buffer;
        state = data.state;
        return true;
    }

private:
    static constexpr std::size_t kText = 512;
    HANDLE process_ = nullptr;
    char* memory_ = nullptr;
};

int Tree() {
    const HWND window = FindWindowW(nullptr, g_caption.c_str());
    // Looks among the window's direct children only, and takes the first tree view.
    const HWND tree = window ? FindWindowExW(window, nullptr, WC_TREEVIEWW, nullptr) : nullptr;
    if (tree == nullptr) {
        std::fprintf(stderr, "no tree view in a window \"%ls\"\n", g_caption.c_str());
        return 1;
    }
    TRemoteItem remote(tree);
    if (!remote.Ready()) {
        std::fprintf(stderr, "cannot reach into the program: %lu\n", GetLastError());
        return 1;
    }
    std::string out = "[";
    // Depth first, in the tree's order.
    std::vector<std::pair<HTREEITEM, int>> pending;
    const auto root =
        reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    // The list starts with all the top-level items, at level 0; the loop below grows it while
    // walking it.
    for (HTREEITEM item = root; item != nullptr;) {
        pending.emplace_back(item, 0);
        item = reinterpret_cast<HTREEITEM>(
            SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
    }
    for (std::size_t i = 0; i < pending.size(); ++i) {
        // A copy, not a reference: the insertion below may move the vector's elements.
        const auto [item, level] = pending[i];
        std::wstring text;
        UINT state = 0;
        // Nothing has been printed yet, so a failed read leaves standard output empty rather than
        // with half an array.
        if (!remote.Read(tree, item, text, state))
            return 1;
        // A tree view's check box is a state image: 1 is unchecked, 2 is checked.
        // INDEXTOSTATEIMAGEMASK(2) is 0x2000, so a state of 0x1000 gives false, as does an item
        // without a box.
        out += std::string(i ? ", " : "") + "{\"text\": " + Json(text) +
               ", \"level\": " + std::to_string(level) + ", \"checked\": " +
               ((state & TVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2) ? "true" : "false") + "}";
        std::vector<std::pair<HTREEITEM, int>> children;
        for (auto child = reinterpret_cast<HTREEITEM>(
                 SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
             child != nullptr;
             child = reinterpret_cast<HTREEITEM>(
                 SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(child))))
            children.emplace_back(child, level + 1);
        // Inserting the children right behind their parent, before its siblings, gives the
        // depth-first order. With roots A and B, and A1 and A2 under A, the list goes from A, B to
        // A, A1, A2, B, and A1 is read next.
        pending.insert(pending.begin() + static_cast<std::ptrdiff_t>(i) + 1, children.begin(),
                       children.end());
    }
    std::fputs((out + "]\n").c_str(), stdout);
    return 0;
}

// A text that MSAA answered, or null.
std::string JsonOrNull(HRESULT result, BSTR text) {
    // MSAA answers S_FALSE when a control has no such text; that also succeeds as an HRESULT, so
    // the test is for S_OK itself.
    std::string out = result == S_OK && text != nullptr ? Json(text) : "null";
    // The caller hands the string over and must not use it afterwards; a null one may be freed
    // too.
    SysFreeString(text);
    return out;
}

int Names() {
    const HWND window = FindWindowW(nullptr, g_caption.c_str());
    if (window == nullptr) {
        std::fprintf(stderr, "no window \"%ls\"\n", g_caption.c_str());
        return 1;
    }
    // COM has to be set up on this thread before the accessible objects are used.
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 1;
    std::vector<HWND> children;
    EnumChildWindows(window, AddChild, reinterpret_cast<LPARAM>(&children));
    std::string out = "[";
    for (std::size_t i = 0; i < children.size(); ++i) {
        IAccessible* accessible = nullptr;
        if (FAILED(AccessibleObjectFromWindow(children[i], OBJID_CLIENT, IID_IAccessible,
                                              reinterpret_cast<void**>(&accessible)))) {
            std::fprintf(stderr, "no accessible object of control %d\n", GetDlgCtrlID(children[i]));
            return 1;
        }
        // CHILDID_SELF asks about the control itself, not about an element inside it such as a
        // list item.
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR name = nullptr;
        const HRESULT named = accessible->get_accName(self, &name);
        BSTR description = nullptr;
        const HRESULT described = accessible->get_accDescription(self, &description);
        VARIANT role{};
        // A role may also come as a string; only a numeric one is printed, and anything else
        // becomes null.
        const bool hasRole = accessible->get_accRole(self, &role) == S_OK && role.vt == VT_I4;
        // The strings and the role already fetched belong to us, so they outlive the object.
        accessible->Release();
        out += std::string(i ? ", " : "") +
               "{\"id\": " + std::to_string(GetDlgCtrlID(children[i])) +
               ", \"name\": " + JsonOrNull(named, name) +
               ", \"role\": " + (hasRole ? std::to_string(role.lVal) : "null") +
               ", \"description\": " + JsonOrNull(described, description) + "}";
        VariantClear(&role);
    }
    std::fputs((out + "]\n").c_str(), stdout);
    CoUninitialize();
    return 0;
}

int Wait(double seconds) {
    // A tick count in milliseconds: 1.5 seconds gives 1500.
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
    for (;;) {
        // The window is looked for before the deadline is checked, so even a wait of 0 seconds
        // looks once. It is found anew each time, as it may not exist yet or may still be hidden.
        const HWND window = FindWindowW(nullptr, g_caption.c_str());
        if (window != nullptr && IsWindowVisible(window))
            return 0;
        if (GetTickCount64() >= deadline)
            return 1;
        Sleep(50);
    }
}

int Close() {
    const HWND window = FindWindowW(nullptr, g_caption.c_str());
    // Posted, not sent, so the probe returns at once. Exit code 0 means that the request was
    // queued, not that the window has closed.
    if (window == nullptr || !PostMessageW(window, WM_CLOSE, 0, 0)) {
        std::fprintf(stderr, "no window \"%ls\" to close\n", g_caption.c_str());
        return 1;
    }
    return 0;
}

int Debug(const wchar_t* program) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // The quotes keep a path with spaces in one piece. CreateProcessW may write to the command
    // line, so it gets a string of our own that can be modified.
    std::wstring command = std::wstring(L"\"") + program + L"\"";
    // With this flag, processes that the program itself starts are not debugged and raise no
    // events here.
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, DEBUG_ONLY_THIS_PROCESS,
                        nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "cannot start the program under the debugger: %lu\n", GetLastError());
        return 2;
    }
    DWORD exitCode = 0;
    // The program stands still from each event until ContinueDebugEvent, so every case has to
    // leave the switch and reach that call.
    for (bool running = true; running;) {
        DEBUG_EVENT event{};
        if (!WaitForDebugEvent(&event, INFINITE))
            break;
        DWORD status = DBG_CONTINUE;
        switch (event.dwDebugEventCode) {
        case OUTPUT_DEBUG_STRING_EVENT: {
            const auto& info = event.u.DebugString;
            // The length counts characters, and a Unicode one takes two bytes: 6 characters need
            // 12 bytes.
            std::vector<char> text(static_cast<std::size_t>(info.nDebugStringLength) *
                                   (info.fUnicode ? 2 : 1));
            SIZE_T read = 0;
            // The event carries only an address in the program's memory, so the text is copied
            // from there while the program is halted.
            ReadProcessMemory(process.hProcess, info.lpDebugStringData, text.data(), text.size(),
                              &read);
            if (info.fUnicode) {
                std::wstring wide(reinterpret_cast<const wchar_t*>(text.data()), read / 2);
                // Nulls, the terminator among them, are left out, and each UTF-16 unit beyond
                // ASCII is written as a question mark.
                for (const wchar_t c : wide)
                    if (c != L'\0')
                        std::fputc(c < 0x80 ? static_cast<char>(c) : '?', stdout);
            } else {
                std::fwrite(text.data(), 1, std::strlen(text.data()), stdout);
            }
            // Output to a pipe is buffered; flushing lets a reader see each text as it comes.
            std::fflush(stdout);
            break;
        }
        // An exception passed on as not handled goes to the program's own handlers, as it would
        // without a debugger.
        case EXCEPTION_DEBUG_EVENT:
            // The loader's breakpoint is the debugger's to take; the program's own are not.
            if (event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT)
                status = DBG_EXCEPTION_NOT_HANDLED;
            break;
        case CREATE_PROCESS_DEBUG_EVENT:
            // The debugger receives an open handle to the image file with this event and with each
            // loaded DLL, and has to close it; otherwise the handles pile up while the program
            // runs.
            CloseHandle(event.u.CreateProcessInfo.hFile);
            break;
        case LOAD_DLL_DEBUG_EVENT:
            CloseHandle(event.u.LoadDll.hFile);
            break;
        case EXIT_PROCESS_DEBUG_EVENT:
            exitCode = event.u.ExitProcess.dwExitCode;
            // Ends the loop only after this event has been continued below, which the program
            // needs to finish exiting.
            running = false;
            break;
        }
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(exitCode);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    // The caption pair is taken off the end first, so the commands below can check for an exact
    // count. "probe wait 5 --caption X" has an argc of 5, which becomes 3. Fewer than four
    // arguments cannot hold a command and the pair.
    if (argc > 3 && std::wstring(argv[argc - 2]) == L"--caption") {
        g_caption = argv[argc - 1];
        argc -= 2;
    }
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"state" && argc == 2)
        return State();
    if (command == L"tree" && argc == 2)
        return Tree();
    if (command == L"names" && argc == 2)
        return Names();
    // _wtof gives 0 for text that is not a number, so the window is then looked for just once.
    if (command == L"wait" && argc == 3)
        return Wait(_wtof(argv[2]));
    if (command == L"close" && argc == 2)
        return Close();
    if (command == L"debug" && argc == 3)
        return Debug(argv[2]);
    // Reached for an unknown command or a wrong number of arguments. Exit code 2 keeps this apart
    // from the 1 of a window that was not found.
    std::fprintf(stderr, "usage: probe state | tree | names | wait <seconds> | close | "
                         "debug <program> "
                         "[--caption <text>]\n");
    return 2;
}
