// The PE header reader, and the check that tavik-vendor-dll.exe makes with it
// before it puts a file where the reader host loads the vendor's RR3036.dll:
// on small PE files made here, each with one fault, and on the DLLs and
// programs that our Windows builds make.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "reader/vendor/PeHeaders.h"
#include "reader/vendor/ReaderFunctions.h"
#include "reader/vendor/ServableDll.h"
#include "tests/reader/vendor/PeFile.h"
#include "tools/vendor-dll/VendorDllFile.h"
#include "tools/vendor-dll/VendorDllImage.h"

using rr3036::vendor::PeHeaders;
using rr3036::vendor::readPeHeaders;
using tavik::vendor_dll::problemWithVendorDll;

namespace {

std::vector<std::string> decorated(const std::string &prefix) {
    const std::vector<int> argumentBytes = {12, 24, 8, 24, 4};
    std::vector<std::string> names;
    for (std::size_t i = 0; i < PlainNames.size(); ++i)
        names.push_back(prefix + PlainNames[i] + "@" + std::to_string(argumentBytes[i]));
    return names;
}

struct Case {
    const char *name;
    PeFile file;
    const char *problem;  // empty: accepted
};

std::vector<Case> cases() {
    std::vector<Case> all;
    const auto add = [&](const char *name, auto spoil, const char *problem) {
        PeFile file;
        spoil(file);
        all.push_back({name, file, problem});
    };
    add(
        "PlainNames", [](PeFile &) {}, "");
    add(
        "MicrosoftStdcallNames", [](PeFile &f) { f.exports = decorated("_"); }, "");
    add(
        "GnuStdcallNames", [](PeFile &f) { f.exports = decorated(""); }, "");
    add(
        "MoreExportsThanTheFive", [](PeFile &f) { f.exports.insert(f.exports.begin(), "SetBeep"); },
        "");
    add(
        "OneFunctionMissing", [](PeFile &f) { f.exports.erase(f.exports.begin() + 2); },
        "it does not export OpenRf");
    add(
        "DecoratedWithTheWrongArgumentBytes",
        [](PeFile &f) {
            f.exports = decorated("_");
            f.exports[4] = "_CloseSpecComPort@8";
        },
        "it does not export CloseSpecComPort");
    add(
        "SixtyFourBitMachine", [](PeFile &f) { f.machine = 0x8664; },
        "it is a 64-bit (x86-64) file");
    add(
        "ArmMachine", [](PeFile &f) { f.machine = 0x01c4; }, "machine type 0x01c4");
    add(
        "Pe32PlusHeader", [](PeFile &f) { f.magic = 0x020b; }, "64-bit (PE32+) DLL");
    add(
        "AProgram", [](PeFile &f) { f.characteristics = 0x0102; }, "a program, not a DLL");
    add(
        "NoExportTable", [](PeFile &f) { f.exportTable = false; }, "exports no functions");
    add(
        "ExportTableOutsideTheSection", [](PeFile &f) { f.exportRvaShift = 0x8000; },
        "export table lies outside the file");
    add(
        "MoreNamesCountedThanThere", [](PeFile &f) { f.extraNameCount = 0x4000000; },
        "table of exported names lies outside the file");
    add(
        "ANameOutsideTheFile", [](PeFile &f) { f.nameOutside = true; },
        "an exported name lies outside the file");
    return all;
}

void PrintTo(const Case &c, std::ostream *out) {
    *out << c.name;
}

class CraftedFile : public testing::TestWithParam<Case> {};

TEST_P(CraftedFile, IsJudgedByItsHeaders) {
    const std::string problem = problemWithVendorDll(GetParam().file.bytes());
    if (std::string(GetParam().problem).empty())
        EXPECT_EQ(problem, "");
    else
        EXPECT_NE(problem.find(GetParam().problem), std::string::npos) << problem;
}

INSTANTIATE_TEST_SUITE_P(VendorDllImage, CraftedFile, testing::ValuesIn(cases()),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(VendorDllImage, CutShortFilesAreNotDlls) {
    const std::vector<std::uint8_t> whole = PeFile{}.bytes();
    struct {
        std::size_t length;
        const char *problem;
    } const cuts[] = {{0, "no MZ header"},
                      {0x3f, "no MZ header"},
                      {0x50, "no PE header"},
                      {0x60, "headers are cut short"},
                      {0x150, "section table is cut short"},
                      {PeFile::SectionOffset + 20, "export table lies outside the file"}};
    for (const auto &cut : cuts) {
        const std::vector<std::uint8_t> part(whole.begin(), whole.begin() + cut.length);
        const std::string problem = problemWithVendorDll(part);
        EXPECT_NE(problem.find(cut.problem), std::string::npos) << cut.length << ": " << problem;
    }
}

TEST(VendorDllImage, AFileWithoutTheMzSignatureIsNoDll) {
    std::vector<std::uint8_t> file = PeFile{}.bytes();
    file[0] = 'Z';
    EXPECT_NE(problemWithVendorDll(file).find("no MZ header"), std::string::npos);
}

// The one line that tavik-vendor-dll.exe prints and the installer logs, for
// a file on disk: what it is, or why it will not do.
TEST(VendorDllFile, SaysWhatItFound) {
    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / "vendor-dll-file-test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::vector<std::uint8_t> good = PeFile{}.bytes();
    std::ofstream(folder / "RR3036.dll", std::ios::binary)
        .write(reinterpret_cast<const char *>(good.data()),
               static_cast<std::streamsize>(good.size()));
    std::ofstream(folder / "notes.txt") << "RR3036.dll is on the vendor's CD\n";

    // The file's name in the folder (none: the folder), and what follows its path.
    struct {
        const char *name;
        bool servable;
        const wchar_t *said;
    } const cases[] = {
        {"RR3036.dll", true, L" is a 32-bit (x86) DLL with the reader's five functions"},
        {"notes.txt", false,
         L" is not the reader's RR3036.dll: it is not a Windows DLL (no MZ header)"},
        {"absent.dll", false, L" does not exist"},
        {"", false, L" is a folder"},
    };
    for (const auto &c : cases) {
        const std::filesystem::path file = *c.name ? folder / c.name : folder;
        const tavik::vendor_dll::FileVerdict verdict = tavik::vendor_dll::checkVendorDllFile(file);
        EXPECT_EQ(verdict.servable, c.servable) << file;
        EXPECT_EQ(verdict.line, L"tavik-vendor-dll: " + file.wstring() + c.said);
    }
    std::filesystem::remove_all(folder);
}

// What tavik-reader-check reads of both kinds, where the host and the DLL must match.
TEST(PeHeaders, ReadsThe64BitKindsExportsToo) {
    PeFile file;
    file.machine = 0x8664;
    file.magic = 0x020b;
    const PeHeaders headers = readPeHeaders(file.bytes());
    EXPECT_EQ(headers.fault, PeHeaders::Fault::None);
    EXPECT_EQ(headers.machine, 0x8664);
    EXPECT_TRUE(headers.dll);
    EXPECT_EQ(headers.exports, PlainNames);
}

// The DLLs a file imports, which the host names when one is not found: read
// with the exports or without them, in either kind of image.
TEST(PeHeaders, ReadsTheImportedDlls) {
    PeFile dll64;
    dll64.machine = 0x8664;
    dll64.magic = 0x020b;
    dll64.imports = {"KERNEL32.dll", "tavik-fake-helper.dll"};
    PeFile program;
    program.characteristics = 0x0102;
    program.exportTable = false;
    program.imports = {"msvcrt.dll"};
    for (const PeFile &file : {PeFile{}, dll64, program}) {
        const PeHeaders headers = readPeHeaders(file.bytes());
        EXPECT_EQ(headers.imports, file.imports) << file.machine;
        EXPECT_EQ(headers.fault,
                  file.exportTable ? PeHeaders::Fault::None : PeHeaders::Fault::NoExportTable);
    }
}

// A 32-bit DLL whose first `count` sections all hold the same import entry,
// at consecutive addresses, and whose last section holds the name it points
// to: a crafted file that would have each entry read again through every
// section, each looked up through every section.
std::vector<std::uint8_t> overlappingSections(std::uint32_t count) {
    constexpr std::size_t sectionTable = 0x44 + 20 + 224;
    const std::size_t data = (sectionTable + 40 * (count + 1) + 0x1ff) & ~std::size_t{0x1ff};
    std::vector<std::uint8_t> file(data + 40);
    file[0] = 'M';
    file[1] = 'Z';
    PeFile::put32(file, 0x3c, 0x40);
    std::memcpy(&file[0x40], "PE\0\0", 4);
    PeFile::put16(file, 0x44, 0x014c);
    PeFile::put16(file, 0x44 + 2, static_cast<std::uint16_t>(count + 1));
    PeFile::put16(file, 0x44 + 16, 224);
    PeFile::put16(file, 0x44 + 18, 0x2102);
    PeFile::put16(file, 0x58, 0x010b);
    PeFile::put32(file, 0x58 + 92, 16);
    PeFile::put32(file, 0x58 + 96 + 8, 0x1000);  // the import table's address
    const std::uint32_t nameRva = 0x1000 + 20 * count;
    for (std::uint32_t index = 0; index <= count; ++index) {
        const std::size_t header = sectionTable + 40 * index;
        const bool last = index == count;
        PeFile::put32(file, header + 12, 0x1000 + 20 * index);
        PeFile::put32(file, header + 16, 20);
        PeFile::put32(file, header + 20, static_cast<std::uint32_t>(last ? data + 20 : data));
    }
    PeFile::put32(file, data + 12, nameRva);
    std::memcpy(&file[data + 20], "a.dll", 5);
    return file;
}

// Each import entry is read once, and only the sections the loader maps are
// data: a crafted file costs no more to read than its size.
TEST(PeHeaders, OverlappingSectionsRepeatNoImportEntry) {
    EXPECT_EQ(readPeHeaders(overlappingSections(50)).imports, std::vector<std::string>{"a.dll"});
    EXPECT_EQ(readPeHeaders(overlappingSections(200)).imports, std::vector<std::string>{});
}

// Whether a host can serve a DLL, for the station's 32-bit host and for the
// 64-bit one of the win64 build that tavik-reader-check is tested with.
TEST(ServableDll, IsJudgedForTheHostsOwnKind) {
    using Problem = rr3036::vendor::ServableDll::Problem;
    constexpr std::uint16_t Host32 = rr3036::vendor::MachineI386;
    constexpr std::uint16_t Host64 = rr3036::vendor::MachineAmd64;
    PeFile dll64;
    dll64.machine = Host64;
    dll64.magic = 0x020b;
    PeFile dll64AsPe32 = dll64;
    dll64AsPe32.magic = 0x010b;
    PeFile program64 = dll64;
    program64.characteristics = 0x0022;
    PeFile dll64WithoutInventory = dll64;
    dll64WithoutInventory.exports = {"AutoOpenComPort", "GetReaderInformation", "OpenRf",
                                     "CloseSpecComPort"};
    struct HostCase {
        const char *name;
        PeFile file;
        std::uint16_t host;
        Problem problem;
        std::vector<std::string> missing;
    };
    const std::vector<HostCase> cases = {
        {"32-bit DLL, 32-bit host", PeFile{}, Host32, Problem::None, {}},
        {"64-bit DLL, 64-bit host", dll64, Host64, Problem::None, {}},
        {"32-bit DLL, 64-bit host", PeFile{}, Host64, Problem::OtherMachine, {}},
        {"64-bit DLL, 32-bit host", dll64, Host32, Problem::OtherMachine, {}},
        {"x86-64 machine in a PE32 image", dll64AsPe32, Host64, Problem::OtherImageKind, {}},
        {"a 64-bit program", program64, Host64, Problem::NotDll, {}},
        {"lacks Inventory", dll64WithoutInventory, Host64, Problem::LacksFunctions, {"Inventory"}},
    };
    for (const HostCase &c : cases) {
        const auto dll = rr3036::vendor::checkServableDll(c.file.bytes(), c.host);
        EXPECT_EQ(dll.problem, c.problem) << c.name;
        EXPECT_EQ(dll.missing, c.missing) << c.name;
    }
}

// Every prefix of a good file, each in a buffer of its own size (so that the
// sanitizers see a read past it), stops with a fault before the exports.
TEST(PeHeaders, EveryCutStopsWithAFault) {
    const std::vector<std::uint8_t> whole = PeFile{}.bytes();
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const std::vector<std::uint8_t> part(whole.begin(), whole.begin() + length);
        EXPECT_NE(readPeHeaders(part).fault, PeHeaders::Fault::None) << length;
    }
    EXPECT_EQ(readPeHeaders(whole).fault, PeHeaders::Fault::None);
}

// The files our Windows builds make, where they were built.
std::vector<std::uint8_t> builtFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct BuiltCase {
    const char *name;
    std::string path;
    const char *problem;
};

void PrintTo(const BuiltCase &c, std::ostream *out) {
    *out << c.path;
}

class BuiltFile : public testing::TestWithParam<BuiltCase> {};

TEST_P(BuiltFile, IsJudgedAsTheReaderHostWouldLoadIt) {
    if (!std::filesystem::exists(GetParam().path)) GTEST_SKIP() << GetParam().path << " not built";
    const std::string problem = problemWithVendorDll(builtFile(GetParam().path));
    if (std::string(GetParam().problem).empty())
        EXPECT_EQ(problem, "");
    else
        EXPECT_NE(problem.find(GetParam().problem), std::string::npos) << problem;
}

INSTANTIATE_TEST_SUITE_P(
    VendorDllImage, BuiltFile,
    testing::Values(BuiltCase{"Our32BitDll", TAVIK_WIN32_DLL, ""},
                    BuiltCase{"Our64BitDll", TAVIK_WIN64_DLL, "64-bit (x86-64)"},
                    BuiltCase{"The32BitReaderHost", TAVIK_WIN32_HOST, "a program, not a DLL"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PeHeaders, Our64BitDllExportsTheFive) {
    if (!std::filesystem::exists(TAVIK_WIN64_DLL)) GTEST_SKIP() << TAVIK_WIN64_DLL << " not built";
    const PeHeaders headers = readPeHeaders(builtFile(TAVIK_WIN64_DLL));
    EXPECT_EQ(headers.machine, rr3036::vendor::MachineAmd64);
    EXPECT_EQ(rr3036::vendor::missingReaderFunctions(headers.exports), std::vector<std::string>{});
}

}  // namespace
