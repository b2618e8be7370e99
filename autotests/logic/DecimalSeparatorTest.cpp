#include "rtl/DecimalSeparator.h"

#include "rtl/Extended.h"
#include "rtl/FixedPointText.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace {

TEST(DecimalSeparator, IsAFullStopForTheCLocaleAndForLocalesThatDoNotExist) {
    EXPECT_EQ(calvaro::rtl::LocaleDecimalSeparator("C"), u'.');
    EXPECT_EQ(calvaro::rtl::LocaleDecimalSeparator("POSIX"), u'.');
    EXPECT_EQ(calvaro::rtl::LocaleDecimalSeparator("xx_NOWHERE.UTF-8"), u'.');
}

#if defined(_WIN32)
// Windows fixes the user's regional settings for the life of the process, so the user's own
// separator is checked by ctest, which starts user_decimal_separator under several user
// locales; here the locales by name.
TEST(DecimalSeparator, IsThatOfTheNamedWindowsLocale) {
    EXPECT_EQ(calvaro::rtl::LocaleDecimalSeparator("de-DE"), u',');
    EXPECT_EQ(calvaro::rtl::LocaleDecimalSeparator("fr-FR"), u',');
    EXPECT_EQ(calvaro::rtl::LocaleDecimalSeparator("en-US"), u'.');
}
#else
// The user's locale comes from the environment, read anew by each lookup.
// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value)
        : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Locales compiled with localedef into a folder of the test's own, found through LOCPATH,
// so that the tests need no locale installed system-wide; the folder goes with the object.
class CompiledLocales {
public:
    CompiledLocales()
        : dir_(std::filesystem::temp_directory_path() /
               ("calvaro-locale-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
    }
    ~CompiledLocales() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    CompiledLocales(const CompiledLocales&) = delete;
    CompiledLocales& operator=(const CompiledLocales&) = delete;

    // Compiles the locale source (a name under /usr/share/i18n/locales or a path) in the
    // character set `charmap` as the locale `name`. False when localedef made nothing.
    bool Compile(const std::string& source, const std::string& charmap, const std::string& name) {
        const std::string command = "timeout 120 localedef -c -i '" + source + "' -f " + charmap +
                                    " '" + (dir_ / name).string() + "' >/dev/null 2>&1";
        return std::system(command.c_str()) != -1 && std::filesystem::exists(dir_ / name);
    }
    std::filesystem::path Folder() const { return dir_; }

private:
    std::filesystem::path dir_;
};

const std::filesystem::path kLocaleSources = "/usr/share/i18n/locales";

TEST(DecimalSeparator, FollowsTheUsersLocaleWithoutChangingTheProgramsOwn) {
    CompiledLocales locales;
    if (!std::filesystem::exists(kLocaleSources / "de_DE") ||
        !locales.Compile("de_DE", "UTF-8", "de_DE.UTF-8"))
        GTEST_SKIP() << "the de_DE locale sources are not installed (Debian package locales)";

    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    {
        ScopedEnv path("LOCPATH", locales.Folder().string());
        ScopedEnv all("LC_ALL", "de_DE.UTF-8");
        EXPECT_EQ(calvaro::rtl::LocaleDecimalSeparator(""), u',');
        EXPECT_EQ(calvaro::rtl::LocaleDecimalSeparator("de_DE.UTF-8"), u',');
    }
    {
        ScopedEnv path("LOCPATH", locales.Folder().string());
        ScopedEnv all("LC_ALL", "");
        ScopedEnv numeric("LC_NUMERIC", "de_DE.UTF-8");
        EXPECT_EQ(calvaro::rtl::LocaleDecimalSeparator(""), u',') << "LC_NUMERIC alone decides";
    }
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), before);
}

// The separator that a locale source gives, when it is one character other than a full stop
// or a comma: decimal_point "<U066B>".
std::optional<char32_t> UnusualSeparator(const std::filesystem::path& source) {
    std::ifstream in(source);
    for (std::string line; std::getline(in, line);) {
        unsigned code = 0;
        char close = 0;
        if (std::sscanf(line.c_str(), "decimal_point \"<U%x>%c", &code, &close) == 2 &&
            close == '"')
            return code != u'.' && code != u',' ? std::optional<char32_t>(code) : std::nullopt;
    }
    return std::nullopt;
}

// 10 Div 4 as the calculator writes it with the separator of the named locale.
std::u16string QuotientShownIn(const char* localeName) {
    return calvaro::rtl::FloatToStrFixed(calvaro::rtl::Extended{10} / 4, 10, 2,
                                         calvaro::rtl::LocaleDecimalSeparator(localeName));
}

TEST(DecimalSeparator, IsReadInEveryLocaleWhoseSeparatorIsNeitherAFullStopNorAComma) {
    if (!std::filesystem::exists(kLocaleSources))
        GTEST_SKIP() << "the locale sources are not installed (Debian package locales)";
    CompiledLocales locales;
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kLocaleSources)) {
        const std::optional<char32_t> separator = UnusualSeparator(entry.path());
        if (!separator)
            continue;
        ++found;
        const std::string name = entry.path().filename().string() + ".UTF-8";
        SCOPED_TRACE(name);
        ASSERT_TRUE(locales.Compile(entry.path().filename().string(), "UTF-8", name));
        ScopedEnv path("LOCPATH", locales.Folder().string());
        EXPECT_EQ(QuotientShownIn(name.c_str()),
                  u"2" + std::u16string(1, static_cast<char16_t>(*separator)) + u"50");
    }
    EXPECT_GT(found, 0) << "ps_AF writes U+066B";
}

// A locale's separator is written in its own character set, which the numeric category alone
// does not name. Rows: how the user names the locale, in which character set it was compiled.
TEST(DecimalSeparator, IsReadInTheCharacterSetOfTheLocale) {
    if (!std::filesystem::exists(kLocaleSources / "ps_AF"))
        GTEST_SKIP() << "the locale sources are not installed (Debian package locales)";
    CompiledLocales locales;
    // A middle dot, one byte in Latin-1, where no shipped locale has a separator outside ASCII.
    const std::filesystem::path middleDot = locales.Folder() / "middle-dot";
    std::ofstream(middleDot) << "LC_CTYPE\ncopy \"de_DE\"\nEND LC_CTYPE\n"
                                "LC_NUMERIC\ndecimal_point \"<U00B7>\"\nthousands_sep \"\"\n"
                                "grouping -1\nEND LC_NUMERIC\n";
    ASSERT_TRUE(locales.Compile("ps_AF", "UTF-8", "ps_AF"));
    ASSERT_TRUE(locales.Compile(middleDot.string(), "ISO-8859-1", "xx_DOT.ISO-8859-1"));
    ASSERT_TRUE(locales.Compile("de_DE", "ISO-8859-1", "de_DE"));
    ScopedEnv path("LOCPATH", locales.Folder().string());

    // clang-format off
    const struct {
        const char* locale;
        const char* lcAll;     // LC_ALL
        const char* lcNumeric; // LC_NUMERIC, with LANG=C for the other categories
        std::u16string_view shown;
    } rows[] = {
        {"ps_AF",             "",                  "",                  u"2\u066B50"},
        {"",                  "ps_AF",             "",                  u"2\u066B50"},
        {"",                  "",                  "ps_AF",             u"2\u066B50"},
        {"xx_DOT.ISO-8859-1", "",                  "",                  u"2\u00B750"},
        {"",                  "",                  "xx_DOT.ISO-8859-1", u"2\u00B750"},
        {"de_DE",             "",                  "",                  u"2,50"},
        {"",                  "",                  "de_DE",             u"2,50"},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.locale) + "|" + row.lcAll + "|" + row.lcNumeric);
        ScopedEnv all("LC_ALL", row.lcAll);
        ScopedEnv numeric("LC_NUMERIC", row.lcNumeric);
        ScopedEnv lang("LANG", "C");
        EXPECT_EQ(QuotientShownIn(row.locale), row.shown);
    }
}
#endif

TEST(DecimalSeparator, CanBeOverriddenAndRestored) {
    const char16_t fromLocale = calvaro::rtl::DecimalSeparator();
    calvaro::rtl::SetDecimalSeparator(u',');
    EXPECT_EQ(calvaro::rtl::DecimalSeparator(), u',');
    calvaro::rtl::SetDecimalSeparator(0);
    EXPECT_EQ(calvaro::rtl::DecimalSeparator(), fromLocale);
}

} // namespace
