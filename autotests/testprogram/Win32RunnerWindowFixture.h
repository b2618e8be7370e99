#pragma once

// The native runner window in-process under Wine, without a display, over the test program's
// suites and a settings file of its own: its controls, what they show, and its messages
// pumped until a run ends.
#include "autotests/win32/WindowTestSupport.h"
#include "testlib/runner/RunnerColours.h"
#include "testlib/runnerwin32/GUITestRunner.h"
#include "testlib/testkit/RegisteredTests.h"

#include <chrono>
#include <commctrl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <windows.h>

namespace calvaro::win32runnertest {

using testkit::TRegisteredSuite;
using win32::TGUITestRunner;
using win32::testing::ProcessMessages;
using win32::testing::TextOf;
using C = TGUITestRunner;
using Texts = std::vector<std::wstring>;

// The test program's suites; the rest of this program's are the window's tests.
inline constexpr char kProgramSuites[] = "TestICalculator";

// Bounded: a run of the nine tests takes a few seconds under Wine, a hanging one its limit.
constexpr auto kRunTimeout = std::chrono::seconds(60);

inline std::vector<TRegisteredSuite> ProgramSuites() {
    std::vector<TRegisteredSuite> suites;
    for (TRegisteredSuite& suite : testkit::TRegisteredTests::List())
        if (suite.name.rfind(kProgramSuites, 0) == 0)
            suites.push_back(std::move(suite));
    return suites;
}

inline COLORREF ColourRef(runner::TColour colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

class Win32RunnerWindow : public ::testing::Test {
protected:
    void SetUp() override {
        settingsPath_ = std::filesystem::temp_directory_path() /
                        ("calvaro-runner-" + std::to_string(GetCurrentProcessId()) + ".ini");
        std::filesystem::remove(settingsPath_);
        UseFault("");
        _putenv_s("CALVARO_TEST_TIMEOUT", "");
    }
    void TearDown() override { std::filesystem::remove(settingsPath_); }

    // The children of this program take the fault from the environment they inherit.
    static void UseFault(const char* fault) { _putenv_s("CALVARO_INJECTED_FAULT", fault); }

    std::unique_ptr<TGUITestRunner> Open() {
        auto window = std::make_unique<TGUITestRunner>(GetModuleHandleW(nullptr), ProgramSuites(),
                                                       settingsPath_.string());
        ShowWindow(window->Handle(), SW_SHOW);
        ProcessMessages(window->Handle());
        return window;
    }

    // Pumps the window's messages until the condition holds; false when it did not in time.
    // A few at a time: while a run goes on, its timer always has a message waiting.
    static bool PumpUntil(TGUITestRunner& window, const std::function<bool()>& holds) {
        const auto deadline = std::chrono::steady_clock::now() + kRunTimeout;
        while (!holds()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            MSG message;
            for (int i = 0; i < 10 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++i)
                if (message.message != WM_QUIT)
                    calvaro::win32::TCalvaroApplication::Dispatch(window.Handle(), message);
            Sleep(1);
        }
        return true;
    }

    static void Click(TGUITestRunner& window, C::ControlId button) {
        SendMessageW(window.Control(button), BM_CLICK, 0, 0);
    }

    static void ClickAndWaitForTheRun(TGUITestRunner& window, C::ControlId button) {
        Click(window, button);
        ASSERT_TRUE(PumpUntil(window, [&] { return !window.IsRunning(); }))
            << "the run did not end";
    }

    static std::wstring Text(TGUITestRunner& window, C::ControlId id) {
        return TextOf(window.Control(id));
    }
    static std::wstring Counts(TGUITestRunner& window) {
        return Text(window, C::RunLabel) + L", " + Text(window, C::FailuresLabel) + L", " +
               Text(window, C::ErrorsLabel);
    }

    static std::wstring ItemText(HWND tree, HTREEITEM item) {
        wchar_t text[256] = L"";
        TVITEMW data{};
        data.mask = TVIF_TEXT | TVIF_HANDLE;
        data.hItem = item;
        data.pszText = text;
        data.cchTextMax = 256;
        TreeView_GetItem(tree, &data);
        return text;
    }
    // The suites' items, and each suite's test items.
    static std::vector<HTREEITEM> Children(HWND tree, HTREEITEM parent) {
        std::vector<HTREEITEM> items;
        for (HTREEITEM item = parent ? TreeView_GetChild(tree, parent) : TreeView_GetRoot(tree);
             item != nullptr; item = TreeView_GetNextSibling(tree, item))
            items.push_back(item);
        return items;
    }
    static std::vector<HTREEITEM> TestItems(TGUITestRunner& window) {
        const HWND tree = window.Control(C::TestTree);
        std::vector<HTREEITEM> tests;
        for (HTREEITEM suite : Children(tree, nullptr))
            for (HTREEITEM test : Children(tree, suite))
                tests.push_back(test);
        return tests;
    }
    // What each test item says after its name: "OK", "Error", "Running", "Not run", or "".
    static Texts Results(TGUITestRunner& window) {
        Texts results;
        for (HTREEITEM item : TestItems(window)) {
            const std::wstring text = ItemText(window.Control(C::TestTree), item);
            const auto open = text.find(L" (");
            results.push_back(
                open == std::wstring::npos
                    ? L""
                    : text.substr(open + 2, text.find_first_of(L",)", open) - open - 2));
        }
        return results;
    }
    static std::vector<bool> Checks(TGUITestRunner& window) {
        std::vector<bool> checks;
        for (HTREEITEM item : TestItems(window))
            checks.push_back(TreeView_GetCheckState(window.Control(C::TestTree), item) == 1);
        return checks;
    }
    // The list's column of each row.
    static Texts Problems(TGUITestRunner& window, int column) {
        const HWND list = window.Control(C::ProblemList);
        Texts texts;
        for (int row = 0; row < ListView_GetItemCount(list); ++row) {
            wchar_t text[512] = L"";
            ListView_GetItemText(list, row, column, text, 512);
            texts.emplace_back(text);
        }
        return texts;
    }
    static COLORREF BarColour(TGUITestRunner& window) {
        return static_cast<COLORREF>(
            SendMessageW(window.Control(C::ProgressBar), PBM_GETBARCOLOR, 0, 0));
    }

    std::filesystem::path settingsPath_;
};

} // namespace calvaro::win32runnertest
