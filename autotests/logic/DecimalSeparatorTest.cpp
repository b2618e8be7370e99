#include "rtl/DecimalSeparator.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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

// A German locale compiled into a directory of the test's own, so that the test needs no
// locale installed system-wide. Empty when the locale sources are missing.
std::string CompileGermanLocale() {
    if (!std::filesystem::exists("/usr/share/i18n/locales/de_DE"))
        return {};
    const auto dir =
        std::filesystem::temp_directory_path() / ("calvaro-locale-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string command =
        "localedef -c -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0 || !std::filesystem::exists(dir / "de_DE.UTF-8")) {
        std::filesystem::remove_all(dir);
        return {};
    }
    return dir.string();
}

TEST(DecimalSeparator, FollowsTheUsersLocaleWithoutChangingTheProgramsOwn) {
    const std::string dir = CompileGermanLocale();
    if (dir.empty())
        GTEST_SKIP() << "the de_DE locale sources are not installed (Debian package locales)";

    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    {
        ScopedEnv path("LOCPATH", dir);
        ScopedEnv all("LC_ALL", "de_DE.UTF-8");
        EXPECT_EQ(calvaro::rtl::LocaleDecimalSeparator(""), u',');
        EXPECT_EQ(calvaro::rtl::LocaleDecimalSeparator("de_DE.UTF-8"), u',');
    }
    {
        ScopedEnv path("LOCPATH", dir);
        ScopedEnv all("LC_ALL", "");
        ScopedEnv numeric("LC_NUMERIC", "de_DE.UTF-8");
        EXPECT_EQ(calvaro::rtl::LocaleDecimalSeparator(""), u',') << "LC_NUMERIC alone decides";
    }
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), before);
    std::filesystem::remove_all(dir);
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
