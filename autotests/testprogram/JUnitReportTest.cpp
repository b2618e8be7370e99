// The JUnit report declares UTF-8 and XML 1.0, whatever bytes a test wrote, and the last words
// of a crashed test are cut between characters, never inside one.
#include "testlib/testkit/JUnitReport.h"

#include "rtl/Utf.h"
#include "testlib/testkit/ChildReport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

using calvaro::testkit::TTestOutcome;
using calvaro::testkit::TTestProblem;

namespace {

// The standard library's decoder, a judge independent of ours; it lets surrogates through,
// which XML's own rule then refuses.
bool IsXmlText(const std::string& bytes, std::string& why) {
    using Codecvt = std::codecvt<char32_t, char8_t, std::mbstate_t>;
    const Codecvt& codecvt = std::use_facet<Codecvt>(std::locale::classic());
    std::mbstate_t state{};
    std::u32string decoded(bytes.size(), U'\0');
    const auto* from = reinterpret_cast<const char8_t*>(bytes.data());
    const char8_t* fromNext = nullptr;
    char32_t* toNext = nullptr;
    const auto result = codecvt.in(state, from, from + bytes.size(), fromNext, decoded.data(),
                                   decoded.data() + decoded.size(), toNext);
    if (result != Codecvt::ok || fromNext != from + bytes.size()) {
        why = "no UTF-8 from byte " + std::to_string(fromNext - from);
        return false;
    }
    for (const char32_t* c = decoded.data(); c != toNext; ++c) {
        const bool xmlChar = *c == 0x9 || *c == 0xA || *c == 0xD || (*c >= 0x20 && *c <= 0xD7FF) ||
                             (*c >= 0xE000 && *c <= 0xFFFD) || (*c >= 0x10000 && *c <= 0x10FFFF);
        if (!xmlChar) {
            why = "U+" + std::to_string(static_cast<unsigned long>(*c)) + " is no XML character";
            return false;
        }
    }
    return true;
}

std::string ReportOf(const std::string& message) {
    TTestOutcome outcome;
    outcome.suite = "S";
    outcome.name = "t";
    outcome.status = TTestOutcome::Status::Error;
    TTestProblem problem;
    problem.kind = TTestProblem::Kind::Error;
    problem.message = message;
    outcome.problems.push_back(problem);
    std::ostringstream out;
    calvaro::testkit::WriteJUnitReport(out, {outcome}, 0);
    return out.str();
}

// What the report's message attribute holds for the message.
std::string MessageAttribute(const std::string& message) {
    const std::string report = ReportOf(message);
    const std::size_t start = report.find(" message=\"") + 10;
    return report.substr(start, report.find("\" type=", start) - start);
}

const std::string kReplacement = "\xEF\xBF\xBD";

TEST(JUnitReport, WritesWellFormedUtf8ForAnyBytes) {
    struct Case {
        const char* what;
        std::string message;
        std::string written;
    };
    const std::string r = kReplacement;
    // clang-format off
    const Case cases[] = {
        {"letters, signs and an emoji pass as they are",
         "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80"},
        // 0x7F passed through unchecked; C1 controls read as line ends by XML 1.1 readers.
        {"DEL and C1 controls by number", "a\x7F" "b\xC2\x85", "a&#x7F;b&#x85;"},
        {"a stray continuation byte", "a\x80z", "a" + r + "z"},
        // A cut sequence must not swallow the character after it.
        {"a sequence cut short", "\xC3(\xE2\x82", r + "(" + r + r},
        {"an overlong form", "\xC0\xAF\xE0\x80\xAF", r + r + r + r + r},
        {"a surrogate", "\xED\xA0\x80", r + r + r},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
        {"bytes that start nothing", "\xF5\xFF", r + r},
        // Well-formed UTF-8, but no XML characters.
        {"U+FFFE and U+FFFF", "\xEF\xBF\xBE\xEF\xBF\xBF", r + r},
        {"C0 controls", std::string("\x01\x1F\0", 3), "???"},
        {"markup", "<&\">\n", "&lt;&amp;&quot;&gt;&#x0A;"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MessageAttribute(c.message), c.written);
    }
}

TEST(JUnitReport, IsXmlTextWhateverTheTestWrote) {
    // Every byte after every byte: each lead byte meets each follower.
    std::string bytes;
    for (int first = 0; first < 256; ++first)
        for (int second = 0; second < 256; ++second) {
            bytes += static_cast<char>(first);
            bytes += static_cast<char>(second);
        }
    std::string why;
    EXPECT_TRUE(IsXmlText(ReportOf(bytes), why)) << why;
}

// A text of sequences of every length, so that a cut falls at every place in each.
const std::string kMixed = "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80"
                           "b\xF0\x9F\x98\x80\xE2\x82\xAC\xC3\xA4";

TEST(Utf8Prefix, CutsAtTheLastWholeCharacterBeforeAnyLimit) {
    for (std::size_t limit = 0; limit <= kMixed.size() + 1; ++limit) {
        SCOPED_TRACE("limit " + std::to_string(limit));
        const std::string cut(calvaro::rtl::Utf8Prefix(kMixed, limit));
        std::string why;
        EXPECT_TRUE(IsXmlText(cut, why)) << why;
        EXPECT_EQ(kMixed.rfind(cut, 0), 0u);
        EXPECT_LE(cut.size(), limit);
        // Only the character that the limit falls in is left out.
        for (std::size_t longer = cut.size() + 1; longer <= std::min(limit, kMixed.size());
             ++longer)
            EXPECT_FALSE(IsXmlText(kMixed.substr(0, longer), why)) << longer;
    }
}

TEST(Utf8Prefix, CutsMalformedBytesAtTheLimit) {
    // Nothing to keep whole: the cut does not reach back for a character that is not there.
    EXPECT_EQ(calvaro::rtl::Utf8Prefix("ab\x80\x80\x80\x80", 4), "ab\x80\x80");
    EXPECT_EQ(calvaro::rtl::Utf8Prefix("ab\xE2\x82(", 3), "ab\xE2");
}

TEST(LastWords, AreCutAtThreeHundredBytesBetweenCharacters) {
    calvaro::testkit::TChildEnd end;
    end.kind = calvaro::testkit::TChildEnd::Kind::Signalled;
    end.signal = "SIGABRT";
    end.description = "Aborted";
    for (std::size_t before = 296; before <= 300; ++before) {
        SCOPED_TRACE(std::to_string(before) + " bytes before the emoji");
        const std::string line = std::string(before, 'x') + "\xF0\x9F\x98\x80" + "tail";
        const TTestOutcome outcome = calvaro::testkit::ComposeOutcome("S.t", {}, end, line + "\n");
        const std::string& message = outcome.problems.back().message;
        const std::string kept = message.substr(message.rfind("\n| ") + 3);
        EXPECT_EQ(kept, before <= 296 ? line.substr(0, 300) : std::string(before, 'x'));
        std::string why;
        EXPECT_TRUE(IsXmlText(ReportOf(message), why)) << why;
        EXPECT_EQ(MessageAttribute(message).find(kReplacement), std::string::npos);
    }
}

} // namespace
