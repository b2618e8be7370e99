// The resources a built Windows program carries, read back out of its executable (given
// as the first argument): the manifest's common controls and execution level, the icon,
// and no version information; and, given a second program, that both carry the same
// manifest and icon.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <string>
#include <vector>
#include <windows.h>

namespace {

std::wstring g_program;
std::wstring g_other;

using Attributes = std::map<std::string, std::string>;

BOOL CALLBACK AddName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names) {
    reinterpret_cast<std::vector<ULONG_PTR>*>(names)->push_back(reinterpret_cast<ULONG_PTR>(name));
    return TRUE;
}

// The attributes of every element named `tag`, in document order.
std::vector<Attributes> Elements(const std::string& xml, const std::string& tag) {
    std::vector<Attributes> elements;
    const std::regex element("<" + tag + "\\s([^>]*)>");
    const std::regex attribute("([A-Za-z:]+)\\s*=\\s*\"([^\"]*)\"");
    for (std::sregex_iterator e(xml.begin(), xml.end(), element), end; e != end; ++e) {
        Attributes attributes;
        const std::string inner = (*e)[1];
        for (std::sregex_iterator a(inner.begin(), inner.end(), attribute); a != end; ++a)
            attributes[(*a)[1]] = (*a)[2];
        elements.push_back(attributes);
    }
    return elements;
}

HMODULE OpenResources(const std::wstring& program) {
    return LoadLibraryExW(program.c_str(), nullptr,
                          LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
}

// The bytes of one resource; empty when the program has none of that type and name.
std::string ResourceOf(HMODULE module, LPCWSTR type, LPCWSTR name) {
    HRSRC found = FindResourceW(module, name, type);
    if (found == nullptr)
        return {};
    const auto* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
    return data == nullptr ? std::string() : std::string(data, SizeofResource(module, found));
}

// The icon as the program carries it: its group, then each of its pictures.
std::vector<std::string> IconOf(HMODULE module) {
    std::vector<std::string> parts{ResourceOf(module, RT_GROUP_ICON, L"MAINICON")};
    const std::string& group = parts.front();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(group.data());
    const auto word = [bytes](std::size_t at) { return bytes[at] | bytes[at + 1] << 8; };
    // The group header (reserved, type, count), then 14 bytes a picture, its id last.
    for (std::size_t i = 0; group.size() >= 6 && i < static_cast<std::size_t>(word(4)) &&
                            group.size() >= 6 + 14 * (i + 1);
         ++i)
        parts.push_back(ResourceOf(module, RT_ICON, MAKEINTRESOURCEW(word(6 + 14 * i + 12))));
    return parts;
}

class ProgramResources : public testing::Test {
protected:
    void SetUp() override {
        module_ = OpenResources(g_program);
        ASSERT_NE(module_, nullptr) << "cannot open the program, error " << GetLastError();
    }
    void TearDown() override {
        if (module_ != nullptr)
            FreeLibrary(module_);
    }

    std::string Resource(LPCWSTR type, LPCWSTR name) const {
        return ResourceOf(module_, type, name);
    }

    std::vector<ULONG_PTR> Names(LPCWSTR type) const {
        std::vector<ULONG_PTR> names;
        EnumResourceNamesW(module_, type, AddName, reinterpret_cast<LONG_PTR>(&names));
        return names;
    }

    HMODULE module_ = nullptr;
};

TEST_F(ProgramResources, OneManifestAsksForCommonControlsSixAndTheInvokersRights) {
    // A second manifest (one from the linker) would leave Windows to pick either.
    EXPECT_EQ(Names(RT_MANIFEST), std::vector<ULONG_PTR>{reinterpret_cast<ULONG_PTR>(
                                      CREATEPROCESS_MANIFEST_RESOURCE_ID)});
    const std::string manifest = Resource(RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID);
    ASSERT_FALSE(manifest.empty()) << "no manifest under the id Windows reads at start";

    const Attributes* controls = nullptr;
    const auto identities = Elements(manifest, "assemblyIdentity");
    for (const auto& identity : identities)
        if (identity.count("name") && identity.at("name") == "Microsoft.Windows.Common-Controls")
            controls = &identity;
    ASSERT_NE(controls, nullptr) << manifest;
    EXPECT_EQ(controls->at("version"), "6.0.0.0");
    EXPECT_EQ(controls->at("processorArchitecture"), "*");
    EXPECT_EQ(controls->at("language"), "*");
    EXPECT_EQ(controls->at("publicKeyToken"), "6595b64144ccf1df");

    const auto levels = Elements(manifest, "requestedExecutionLevel");
    ASSERT_EQ(levels.size(), 1u) << manifest;
    EXPECT_EQ(levels[0].at("level"), "asInvoker");
    EXPECT_EQ(levels[0].at("uiAccess"), "false");
}

TEST_F(ProgramResources, TheManifestDeclaresPerMonitorDpiAwareness) {
    const std::string manifest = Resource(RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID);
    // Windows 10 reads dpiAwareness; earlier systems read dpiAware, "true/pm" for per monitor.
    // Windows ignores either element outside the application's windowsSettings.
    const std::regex awareness("<windowsSettings>[^]*<dpiAwareness[^>]*>\\s*PerMonitorV2\\s*"
                               "</dpiAwareness>[^]*</windowsSettings>");
    const std::regex aware("<windowsSettings>[^]*<dpiAware[^>]*>\\s*true/pm\\s*</dpiAware>[^]*"
                           "</windowsSettings>");
    EXPECT_TRUE(std::regex_search(manifest, awareness)) << manifest;
    EXPECT_TRUE(std::regex_search(manifest, aware)) << manifest;
}

TEST_F(ProgramResources, CarriesOneIconOfThirtyTwoPixelsWithThirtyTwoBits) {
    const std::string group = Resource(RT_GROUP_ICON, L"MAINICON");
    // The group header (reserved, type 1 for icons, count), then 14 bytes per picture.
    ASSERT_GE(group.size(), 6u + 14u);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(group.data());
    const auto word = [bytes](std::size_t at) { return bytes[at] | bytes[at + 1] << 8; };
    EXPECT_EQ(word(2), 1) << "not an icon group";
    ASSERT_EQ(word(4), 1) << "pictures in the icon";
    EXPECT_EQ(bytes[6], 32) << "width";
    EXPECT_EQ(bytes[7], 32) << "height";
    EXPECT_EQ(word(6 + 6), 32) << "bits per pixel";
}

TEST_F(ProgramResources, HasNoVersionInformation) {
    EXPECT_TRUE(Names(RT_VERSION).empty());
}

TEST_F(ProgramResources, CarriesTheSameManifestAndIconAsTheOtherProgram) {
    if (g_other.empty())
        GTEST_SKIP() << "no other program given";
    HMODULE other = OpenResources(g_other);
    ASSERT_NE(other, nullptr) << "cannot open the other program, error " << GetLastError();
    const std::string manifest = Resource(RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID);
    EXPECT_FALSE(manifest.empty());
    EXPECT_EQ(manifest, ResourceOf(other, RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID));
    const std::vector<std::string> icon = IconOf(module_);
    EXPECT_GE(icon.size(), 2u) << "a group and at least one picture";
    EXPECT_TRUE(icon == IconOf(other)) << "the icons differ";
    FreeLibrary(other);
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <program.exe> [<other program.exe>]\n", argv[0]);
        return 2;
    }
    g_program.assign(argv[1], argv[1] + std::strlen(argv[1]));
    if (argc == 3)
        g_other.assign(argv[2], argv[2] + std::strlen(argv[2]));
    return RUN_ALL_TESTS();
}
