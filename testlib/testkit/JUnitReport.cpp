/*
 * Turns the outcomes of a test run into JUnit XML and saves it at the path that GTEST_OUTPUT asks
 * for. Take turns that variable into a path or an error, RemoveEarlierJUnitReport clears the path
 * of an old report, and WriteJUnitReportFile has WriteJUnitReport build the text before it touches
 * the file. Names and messages pass through Escaped on their way into the XML, and Counts gives
 * the totals of the run and of a suite. File problems come back as text, empty on success.
 */
#include "testlib/testkit/JUnitReport.h"

#include "rtl/Utf.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace calvaro::testkit {

namespace {

// The file declares UTF-8 and XML 1.0: what is neither cannot pass as it is.
std::string Escaped(const std::string& text) {
    std::string escaped;
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        char32_t codePoint = 0;
        const std::size_t length =
            rtl::Utf8SequenceAt(std::string_view(text).substr(at), codePoint);
        // Moves on before the branches below, hence `at - length` there. A byte that starts no
        // valid sequence is skipped alone, so two bad bytes give two replacement characters.
        at += length == 0 ? 1 : length;
        if (length == 0 || codePoint == 0xFFFE || codePoint == 0xFFFF) {
            escaped += "\xEF\xBF\xBD"; // U+FFFD, the replacement character
        } else if (codePoint == 0x7F || (codePoint >= 0x80 && codePoint <= 0x9F)) {
            // Allowed, but invisible and read as line ends by some: shown by number.
            char reference[16];
            // U+0085 becomes "&#x85;".
            std::snprintf(reference, sizeof reference, "&#x%02X;",
                          static_cast<unsigned>(codePoint));
            escaped += reference;
        } else if (length > 1) {
            escaped.append(text, at - length, length);
        } else {
            // The result serves attributes and element text alike, so quotes are escaped too. Line
            // ends and tabs go out as references because an XML parser turns raw ones in an
            // attribute into spaces.
            switch (c) {
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '&':
                escaped += "&amp;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\n':
                escaped += "&#x0A;";
                break;
            case '\t':
                escaped += "&#x09;";
                break;
            case '\r':
                escaped += "&#x0D;";
                break;
            default:
                // Other control characters have no place in XML 1.0.
                escaped += c < 0x20 ? '?' : static_cast<char>(c);
            }
        }
    }
    return escaped;
}

std::string Seconds(double seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", seconds);
    return buffer;
}

// Used once for the whole run and once per suite element. An outcome adds to at most one of
// failures, errors and skipped; any other status shows only in tests.
struct Counts {
    int tests = 0, failures = 0, errors = 0, skipped = 0;
    double seconds = 0;

    void Add(const TTestOutcome& outcome) {
        ++tests;
        failures += outcome.status == TTestOutcome::Status::Failed;
        errors += outcome.status == TTestOutcome::Status::Error;
        skipped += outcome.status == TTestOutcome::Status::Skipped;
        seconds += outcome.seconds;
    }
    // Leaves the time out, since the run and a suite take theirs from different sources.
    std::string Attributes() const {
        return "tests=\"" + std::to_string(tests) + "\" failures=\"" + std::to_string(failures) +
               "\" errors=\"" + std::to_string(errors) + "\" skipped=\"" + std::to_string(skipped) +
               "\"";
    }
};

} // namespace

void WriteJUnitReport(std::ostream& out, const std::vector<TTestOutcome>& outcomes,
                      double seconds) {
    Counts all;
    for (const TTestOutcome& outcome : outcomes)
        all.Add(outcome);
    // The time is the caller's figure for the run, not the sum in `all.seconds`; a suite below
    // does use its sum.
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites " << all.Attributes()
        << " time=\"" << Seconds(seconds) << "\" name=\"AllTests\">\n";
    // Groups neighbours only: outcomes of suites A, A, B, A give three suite elements, the last
    // one a second A.
    for (std::size_t first = 0; first < outcomes.size();) {
        std::size_t last = first;
        Counts suite;
        // The first comparison is of an outcome with itself, so `last` moves at least one past
        // `first` and the outer loop always advances.
        while (last < outcomes.size() && outcomes[last].suite == outcomes[first].suite)
            suite.Add(outcomes[last++]);
        out << "  <testsuite name=\"" << Escaped(outcomes[first].suite) << "\" "
            << suite.Attributes() << " time=\"" << Seconds(suite.seconds) << "\">\n";
        for (std::size_t i = first; i < last; ++i) {
            const TTestOutcome& outcome = outcomes[i];
            out << "    <testcase name=\"" << Escaped(outcome.name) << "\" classname=\""
                << Escaped(outcome.suite) << "\" time=\"" << Seconds(outcome.seconds) << "\"";
            if (outcome.problems.empty() && outcome.status != TTestOutcome::Status::Skipped) {
                out << "/>\n";
                continue;
            }
            out << ">\n";
            if (outcome.status == TTestOutcome::Status::Skipped)
                out << "      <skipped/>\n";
            for (const TTestProblem& problem : outcome.problems) {
                // The element follows the kind of each problem, while the totals follow the status
                // of the test: a test with two failures writes two elements but counts once.
                const char* element =
                    problem.kind == TTestProblem::Kind::Error ? "error" : "failure";
                const std::string text = problem.TextOfTest(outcome.FullName());
                out << "      <" << element << " message=\"" << Escaped(problem.message)
                    << "\" type=\"" << Escaped(problem.exceptionClass) << "\">" << Escaped(text)
                    << "</" << element << ">\n";
            }
            out << "    </testcase>\n";
        }
        out << "  </testsuite>\n";
        first = last;
    }
    out << "</testsuites>\n";
}

std::string WriteJUnitReportFile(const std::string& path, const std::vector<TTestOutcome>& outcomes,
                                 double seconds) {
    std::ostringstream text;
    WriteJUnitReport(text, outcomes, seconds);
    const std::string report = text.str();
    // Binary mode keeps the bytes as built, with no line end translation on Windows.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return "cannot write the XML report to " + path + ": " + std::strerror(errno);
    // The flush brings out an error of the buffered bytes here, while errno still tells its cause.
    const bool written = std::fwrite(report.data(), 1, report.size(), file) == report.size() &&
                         std::fflush(file) == 0;
    // Saved at once, because fclose may change errno. The file is closed even after a failed
    // write.
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (written && closed)
        return {};
    // When the write went well, the close is what failed, and errno is still its own.
    const std::string why = std::strerror(written ? errno : writeError);
    // A partial report must not pass for a whole one; a device or a pipe stays.
    std::error_code ignored;
    if (std::filesystem::is_regular_file(path, ignored))
        std::filesystem::remove(path, ignored);
    return "cannot write the XML report to " + path + ": " + why;
}

// A path where nothing exists is no regular file either, so it counts as success.
std::string RemoveEarlierJUnitReport(const std::string& path) {
    std::error_code error;
    // Not a link: a report written through one is written through it again at the end.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error)))
        return {};
    // remove gives false without an error when the file has vanished since the check, which is
    // just as good.
    if (std::filesystem::remove(path, error) || !error)
        return {};
    return "cannot write the XML report to " + path + ": the one an earlier run left there " +
           "cannot be removed: " + error.message();
}

// In each error case the path is left empty, so path and error are never both set.
TJUnitReportRequest TJUnitReportRequest::Take(const std::string& programPath) {
    // Empties GoogleTest's own flag; the request is then read from the environment variable, which
    // stays set.
    GTEST_FLAG_SET(output, "");
    const char* variable = std::getenv("GTEST_OUTPUT");
    TJUnitReportRequest request;
    if (variable == nullptr || *variable == '\0')
        return request;
    const std::string output = variable;
    const std::string asked = "GTEST_OUTPUT=" + output;
    // rfind from position 0 matches only at the start, so this is a prefix test: "json:a" is
    // refused, "xml:a" passes.
    if (output != "xml" && output.rfind("xml:", 0) != 0) {
        request.error = asked + ": only an XML report is written: xml, xml:<file> or xml:<folder>/";
        return request;
    }
    // Must come before the path is cut out: `back()` below needs at least one character.
    if (output == "xml:") {
        request.error = asked + " names no file: xml:<file> or xml:<folder>/";
        return request;
    }
    request.path = output == "xml" ? "test_detail.xml" : output.substr(4);
    // Only a closing slash marks a folder; "xml:out" names a file called out. The folder has to
    // exist already.
    if (request.path.back() == '/') {
        std::error_code ignored;
        if (!std::filesystem::is_directory(request.path, ignored)) {
            request.error = asked + ": there is no folder " + request.path;
            request.path.clear();
            return request;
        }
        // With "xml:out/" and the program bin/calc.exe, the name is cut to calc.exe, then calc,
        // and the path becomes out/calc.xml. Both slashes are looked for, as Windows paths may use
        // either.
        const std::size_t slash = programPath.find_last_of("/\\");
        std::string name = slash == std::string::npos ? programPath : programPath.substr(slash + 1);
        if (name.ends_with(".exe"))
            name.resize(name.size() - 4);
        request.path += name + ".xml";
    }
    return request;
}

} // namespace calvaro::testkit
