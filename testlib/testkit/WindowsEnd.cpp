/*
 * Turns the 32-bit exit code of a Windows process into a TChildEnd. A table of known codes is
 * searched first for an exact match, then a range test catches the remaining system errors; what
 * neither claims stays a plain exit code.
 */
#include "testlib/testkit/WindowsEnd.h"

#include <cstdio>

namespace calvaro::testkit {

namespace {

struct TExceptionName {
    std::uint32_t code;
    const char* name;
    const char* description;
};

// clang-format off
constexpr TExceptionName kExceptions[] = {
    {0xC0000005, "EXCEPTION_ACCESS_VIOLATION", "Access violation"},
    {0xC00000FD, "EXCEPTION_STACK_OVERFLOW", "Stack overflow"},
    {0xC0000094, "EXCEPTION_INT_DIVIDE_BY_ZERO", "Integer division by zero"},
    {0xC000001D, "EXCEPTION_ILLEGAL_INSTRUCTION", "Illegal instruction"},
    {0xC0000096, "EXCEPTION_PRIV_INSTRUCTION", "Privileged instruction"},
    {0xC0000006, "EXCEPTION_IN_PAGE_ERROR", "In-page error"},
    {0x80000003, "EXCEPTION_BREAKPOINT", "Breakpoint"},
    {0xC0000409, "STATUS_STACK_BUFFER_OVERRUN", "Fail fast"},
    {0xC0000374, "STATUS_HEAP_CORRUPTION", "Heap corruption"},
    {0xC000013A, "STATUS_CONTROL_C_EXIT", "Ended by Ctrl+C"},
    {kAbortedExitCode, "SIGABRT", "Aborted"},
};
// clang-format on

std::string Hex(std::uint32_t code) {
    // Ten characters and the closing null fit: 0x and eight digits.
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(code));
    return text;
}

} // namespace

TChildEnd EndFromExitCode(std::uint32_t code) {
    TChildEnd end;
    // Set before the cases part, so a signalled end carries its code too; 0xC0000005 becomes
    // -1073741819 as an int.
    end.code = static_cast<int>(code);
    for (const TExceptionName& exception : kExceptions) {
        if (exception.code == code) {
            end.kind = TChildEnd::Kind::Signalled;
            end.signal = exception.name;
            end.description = std::string(exception.description) + " (" + Hex(code) + ")";
            return end;
        }
    }
    // The codes of errors that the system raises, but ours.
    if ((code & 0xF0000000u) == 0xC0000000u) {
        // The top four bits must be 1100: 0xC000008E is named "exception 0xC000008E". The
        // breakpoint and abort codes, starting with 8 and 4, are signals only through the table.
        end.kind = TChildEnd::Kind::Signalled;
        end.signal = "exception " + Hex(code);
        end.description = "An exception no one handled (" + Hex(code) + ")";
    }
    // Here kind, signal and description keep their initial values.
    return end;
}

} // namespace calvaro::testkit
