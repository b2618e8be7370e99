// The resources a built Windows program carries, read back out of its executable (given
// as the first argument): the manifest's common controls, execution level and supported
// systems, the icon, and no version information; the oldest Windows its header names, which
// its manifest and the functions it imports agree with; and, given a second program, that
// both carry the same manifest and icon.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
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

// A Windows version as the PE header writes it, major and minor.
using Version = std::pair<int, int>;

// The parts of an executable's PE header that say which Windows it runs on, and the
// functions it imports, read from the file as it is on disk.
struct PeImage {
    Version os{};
    Version subsystem{};
    std::set<std::string> imports; // "user32.dll!GetDpiForWindow", the module's name in lower case
    std::string error;             // why the file could not be read; empty when it was
};

PeImage ReadPeImage(const std::wstring& path) {
    PeImage image;
    std::ifstream file(path.c_str(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    const auto fits = [&bytes](std::size_t at, std::size_t size) {
        return at <= bytes.size() && size <= bytes.size() - at;
    };
    const auto read = [&bytes](auto& into, std::size_t at) {
        std::memcpy(&into, bytes.data() + at, sizeof into);
    };
    IMAGE_DOS_HEADER dos{};
    IMAGE_NT_HEADERS nt{};
    if (!fits(0, sizeof dos) || (read(dos, 0), dos.e_magic != IMAGE_DOS_SIGNATURE) ||
        !fits(static_cast<std::size_t>(dos.e_lfanew), sizeof nt) ||
        (read(nt, static_cast<std::size_t>(dos.e_lfanew)), nt.Signature != IMAGE_NT_SIGNATURE) ||
        nt.OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR_MAGIC) {
        image.error = "not a PE image of this word size";
        return image;
    }
    const IMAGE_OPTIONAL_HEADER& optional = nt.OptionalHeader;
    image.os = {optional.MajorOperatingSystemVersion, optional.MinorOperatingSystemVersion};
    image.subsystem = {optional.MajorSubsystemVersion, optional.MinorSubsystemVersion};

    // Where an address of the loaded image lies in the file, through the section table.
    std::vector<IMAGE_SECTION_HEADER> sections(nt.FileHeader.NumberOfSections);
    const std::size_t table = static_cast<std::size_t>(dos.e_lfanew) +
                              offsetof(IMAGE_NT_HEADERS, OptionalHeader) +
                              nt.FileHeader.SizeOfOptionalHeader;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (!fits(table + i * sizeof sections[i], sizeof sections[i])) {
            image.error = "the section table is cut short";
            return image;
        }
        read(sections[i], table + i * sizeof sections[i]);
    }
    const auto offset = [&sections](DWORD rva) -> std::size_t {
        for (const auto& section : sections)
            if (rva >= section.VirtualAddress &&
                rva - section.VirtualAddress < section.SizeOfRawData)
                return section.PointerToRawData + (rva - section.VirtualAddress);
        return SIZE_MAX;
    };
    const auto text = [&](DWORD rva) {
        const std::size_t at = offset(rva);
        const std::size_t end = at < bytes.size() ? bytes.find('\0', at) : std::string::npos;
        return end == std::string::npos ? std::string() : bytes.substr(at, end - at);
    };

    const IMAGE_DATA_DIRECTORY& directory = optional.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (std::size_t at = offset(directory.VirtualAddress);;
         at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        IMAGE_IMPORT_DESCRIPTOR module{};
        if (!fits(at, sizeof module)) {
            image.error = "the import table runs past the file";
            return image;
        }
        read(module, at);
        if (module.Name == 0)
            break;
        std::string name = text(module.Name);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const DWORD thunks =
            module.OriginalFirstThunk != 0 ? module.OriginalFirstThunk : module.FirstThunk;
        for (std::size_t thunk = offset(thunks);; thunk += sizeof(IMAGE_THUNK_DATA)) {
            IMAGE_THUNK_DATA entry{};
            if (!fits(thunk, sizeof entry)) {
                image.error = "an import list runs past the file";
                return image;
            }
            read(entry, thunk);
            if (entry.u1.AddressOfData == 0)
                break;
            if (IMAGE_SNAP_BY_ORDINAL(entry.u1.Ordinal))
                image.imports.insert(name + "!#" + std::to_string(IMAGE_ORDINAL(entry.u1.Ordinal)));
            else
                image.imports.insert(name + "!" +
                                     text(static_cast<DWORD>(entry.u1.AddressOfData) +
                                          offsetof(IMAGE_IMPORT_BY_NAME, Name)));
        }
    }
    return image;
}

// The identifiers by which a manifest says which systems it was written for, from the oldest.
// clang-format off
const std::vector<std::pair<Version, std::string>> kSupportedOs = {
    {{6, 0}, "{e2011457-1546-43c5-a5fe-008deee3d3f0}"},   // Vista
    {{6, 1}, "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"},   // 7
    {{6, 2}, "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"},   // 8
    {{6, 3}, "{1f676c76-80e1-4239-95bb-83d0f6d0da78}"},   // 8.1
    {{10, 0}, "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"},  // 10 and 11
};

// Functions of the system that came after the systems the header may name: a program that
// imports one of them does not start on an older system, whatever its header says.
const std::vector<std::pair<std::string, Version>> kLateFunctions = {
    {"user32.dll!GetDpiForWindow", {10, 0}},            // 10 version 1607: the window's dpi
    {"user32.dll!GetDpiForSystem", {10, 0}},            // 1607: the first window's size
    {"user32.dll!AdjustWindowRectExForDpi", {10, 0}},   // 1607: the frame at the window's dpi
    {"user32.dll!SystemParametersInfoForDpi", {10, 0}}, // 1607: the message font at a dpi
    {"user32.dll!GetSystemMetricsForDpi", {10, 0}},     // 1607
    {"user32.dll!EnableNonClientDpiScaling", {10, 0}},  // 1607
    {"user32.dll!SetThreadDpiAwarenessContext", {10, 0}},   // 1607
    {"user32.dll!SetProcessDpiAwarenessContext", {10, 0}},  // 1703
    {"shcore.dll!GetDpiForMonitor", {6, 3}},            // 8.1: a monitor's dpi
    {"shcore.dll!SetProcessDpiAwareness", {6, 3}},      // 8.1
    {"kernel32.dll!CreateFile2", {6, 2}},               // 8
    {"kernel32.dll!GetTickCount64", {6, 0}},            // Vista: a wait's clock
    {"shell32.dll!SHGetKnownFolderPath", {6, 0}},       // Vista: the settings' folder
};
// clang-format on

std::set<std::string> SupportedOsOf(const std::string& manifest) {
    std::set<std::string> ids;
    for (const auto& os : Elements(manifest, "supportedOS"))
        if (os.count("Id"))
            ids.insert(os.at("Id"));
    return ids;
}

std::string Named(Version version) {
    return std::to_string(version.first) + "." + std::to_string(version.second);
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

// The header's version is the oldest Windows the program starts on; the manifest names every
// system from that one on, and nothing older.
TEST_F(ProgramResources, HeaderAndManifestNameTheSameOldestWindows) {
    const PeImage image = ReadPeImage(g_program);
    ASSERT_EQ(image.error, "");
    EXPECT_EQ(Named(image.subsystem), Named(image.os)) << "the subsystem's and the system's";
    std::set<std::string> expected;
    for (const auto& [version, id] : kSupportedOs)
        if (version >= image.os)
            expected.insert(id);
    EXPECT_FALSE(expected.empty()) << "a header newer than every system known here";
    const std::string manifest = Resource(RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID);
    EXPECT_EQ(SupportedOsOf(manifest), expected) << "header: Windows " << Named(image.os);
}

TEST_F(ProgramResources, ImportsNothingNewerThanTheWindowsItsHeaderNames) {
    const PeImage image = ReadPeImage(g_program);
    ASSERT_EQ(image.error, "");
    // A reader that found no imports would pass anything.
    ASSERT_TRUE(image.imports.count("kernel32.dll!GetProcAddress") ||
                image.imports.count("kernel32.dll!ExitProcess"))
        << image.imports.size() << " imports read";
    for (const auto& [function, since] : kLateFunctions) {
        if (image.imports.count(function)) {
            EXPECT_GE(image.os, since) << function << " needs Windows " << Named(since)
                                       << ", the header names " << Named(image.os);
        }
    }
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
