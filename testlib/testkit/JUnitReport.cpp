#include "testlib/testkit/JUnitReport.h"

#include <cstdio>
#include <cstdlib>

namespace calvaro::testkit {

namespace {

std::string Escaped(const std::string& text) {
    std::string escaped;
    for (const unsigned char c : text) {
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
    return escaped;
}

std::string Seconds(double seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", seconds);
    return buffer;
}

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
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites " << all.Attributes()
        << " time=\"" << Seconds(seconds) << "\" name=\"AllTests\">\n";
    for (std::size_t first = 0; first < outcomes.size();) {
        std::size_t last = first;
        Counts suite;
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
                const char* element =
                    problem.kind == TTestProblem::Kind::Error ? "error" : "failure";
                std::string text = problem.message;
                if (!problem.Place().empty())
                    text += "\nat " + problem.Place();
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

std::string JUnitReportPath(const std::string& programPath) {
    const char* variable = std::getenv("GTEST_OUTPUT");
    const std::string output = variable ? variable : "";
    if (output != "xml" && output.rfind("xml:", 0) != 0)
        return {};
    std::string path = output.size() > 4 ? output.substr(4) : "test_detail.xml";
    if (path.back() == '/') {
        const std::size_t slash = programPath.find_last_of('/');
        path += (slash == std::string::npos ? programPath : programPath.substr(slash + 1)) + ".xml";
    }
    return path;
}

} // namespace calvaro::testkit
