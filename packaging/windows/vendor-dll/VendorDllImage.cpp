/*
 * Checks from its bytes alone whether a file can be the reader host's vendor DLL, and gives the
 * first obstacle as a phrase, or an empty string when there is none. problemWithVendorDll goes
 * through the headers in the order they depend on each other: MZ, PE, COFF, optional header,
 * section table, export names. The reads of Image have no bounds check of their own, so has() or
 * fileOffset() must have covered a range before u16() or u32() touches it. Addresses in the export
 * table count from where the DLL is loaded, so fileOffset() turns each into a file position
 * through the section list.
 */
#include "VendorDllImage.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <set>
#include <vector>

namespace tavik::vendor_dll {
namespace {

// The functions rr3036-host.exe resolves (reader/host/VendorLibrary.cpp), with
// their argument counts, which the stdcall decoration spells in bytes.
struct Function {
    const char *name;
    // Each argument takes 4 bytes on the 32-bit stack, so 3 arguments are spelled @12.
    int argumentCount;
};
constexpr std::array<Function, 5> Functions = {{{"AutoOpenComPort", 3},
                                                {"GetReaderInformation", 6},
                                                {"OpenRf", 2},
                                                {"Inventory", 6},
                                                {"CloseSpecComPort", 1}}};

constexpr std::uint16_t MachineI386 = 0x014c;
constexpr std::uint16_t MachineAmd64 = 0x8664;
constexpr std::uint16_t CharacteristicDll = 0x2000;
constexpr std::uint16_t MagicPe32 = 0x010b;
constexpr std::uint16_t MagicPe32Plus = 0x020b;
constexpr std::size_t CoffHeaderSize = 20;
constexpr std::size_t SectionHeaderSize = 40;
constexpr std::size_t ExportDirectorySize = 40;
// In a PE32 optional header: the count of data directories, then the
// directories, the export table's first.
constexpr std::size_t DirectoryCountOffset = 92;
constexpr std::size_t DirectoriesOffset = 96;
// A name of 256 characters still passes, one of 257 does not; this also bounds the search for a
// terminator in garbage.
constexpr std::size_t LongestName = 256;

class Image {
  public:
    explicit Image(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Compares by subtraction, so a huge offset or size cannot wrap round: in a 100-byte file,
    // offset 96 with size 4 fits and size 5 does not.
    bool has(std::size_t offset, std::size_t size) const {
        return offset <= bytes_.size() && size <= bytes_.size() - offset;
    }
    // Little-endian, as PE files are: the bytes 4c 01 give 0x014c.
    std::uint16_t u16(std::size_t offset) const {
        return static_cast<std::uint16_t>(bytes_[offset] | bytes_[offset + 1] << 8);
    }
    std::uint32_t u32(std::size_t offset) const {
        return static_cast<std::uint32_t>(u16(offset)) | static_cast<std::uint32_t>(u16(offset + 2))
                                                             << 16;
    }
    // The text up to a zero byte, or nothing when the file ends or the name grows too long first;
    // it checks its own bounds, unlike u16() and u32().
    std::optional<std::string> string(std::size_t offset) const {
        std::string text;
        for (std::size_t at = offset; at < bytes_.size() && text.size() <= LongestName; ++at) {
            if (bytes_[at] == 0) return text;
            text += static_cast<char>(bytes_[at]);
        }
        return std::nullopt;
    }

  private:
    std::span<const std::uint8_t> bytes_;
};

struct Section {
    std::uint32_t address;
    std::uint32_t rawSize;
    std::uint32_t rawOffset;
};

// Where `size` bytes at the address `rva` lie in the file, if they lie in one
// section's data.
std::optional<std::size_t> fileOffset(const Image &image, const std::vector<Section> &sections,
                                      std::uint32_t rva, std::size_t size) {
    for (const Section &section : sections) {
        // Without this skip the unsigned subtraction below would wrap for an address in front of
        // the section.
        if (rva < section.address) continue;
        const std::size_t into = rva - section.address;
        // A section at address 0x1000 with 0x200 bytes at file offset 0x400 puts address 0x1010 at
        // 0x410; a range running past the 0x200 bytes is refused.
        if (into > section.rawSize || size > section.rawSize - into) continue;
        const std::size_t offset = std::size_t{section.rawOffset} + into;
        // A section header can promise more data than the file holds.
        if (image.has(offset, size)) return offset;
    }
    return std::nullopt;
}

std::string machineName(std::uint16_t machine) {
    if (machine == MachineAmd64) return "64-bit (x86-64)";
    // Four digits and the terminator: a 16-bit value never needs more.
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04x", machine);
    return std::string("machine type 0x") + hex;
}

// The names the file exports, or a problem with its export table.
std::string exportedNames(const Image &image, std::size_t optionalHeader,
                          std::uint16_t optionalHeaderSize, const std::vector<Section> &sections,
                          std::set<std::string> &names) {
    // The first directory's entry is 8 bytes, so it needs an optional header of 104. The size is
    // tested first, which keeps the read of the count inside the header the caller has checked.
    if (optionalHeaderSize < DirectoriesOffset + 8 ||
        image.u32(optionalHeader + DirectoryCountOffset) < 1)
        return "it exports no functions";
    const std::uint32_t exportRva = image.u32(optionalHeader + DirectoriesOffset);
    if (exportRva == 0) return "it exports no functions";
    const auto directory = fileOffset(image, sections, exportRva, ExportDirectorySize);
    if (!directory) return "its export table lies outside the file";
    const std::uint32_t nameCount = image.u32(*directory + 24);
    const auto nameTable =
        fileOffset(image, sections, image.u32(*directory + 32), std::size_t{nameCount} * 4);
    // With no names the table's address may be anything; the loop then never uses nameTable.
    if (nameCount != 0 && !nameTable) return "its table of exported names lies outside the file";
    for (std::uint32_t index = 0; index < nameCount; ++index) {
        // Only the first byte of a name must lie in a section; string() then finds its end within
        // the file.
        const auto nameAt = fileOffset(image, sections, image.u32(*nameTable + 4 * index), 1);
        const auto name = nameAt ? image.string(*nameAt) : std::nullopt;
        if (!name) return "an exported name lies outside the file";
        // A function exported by number alone has no entry in this table, so the caller counts it
        // as missing.
        names.insert(*name);
    }
    return {};
}

}  // namespace

std::string problemWithVendorDll(std::span<const std::uint8_t> file) {
    const Image image(file);
    // 0x40 bytes cover the whole DOS header, including the offset of the PE header read from 0x3c
    // below.
    if (!image.has(0, 0x40) || file[0] != 'M' || file[1] != 'Z')
        return "it is not a Windows DLL (no MZ header)";
    const std::size_t pe = image.u32(0x3c);
    // The signature and the COFF header are checked as one range; 0x00004550 is "PE" and two zero
    // bytes read as little-endian.
    if (!image.has(pe, 4 + CoffHeaderSize) || image.u32(pe) != 0x00004550)
        return "it is not a Windows DLL (no PE header)";
    const std::size_t coff = pe + 4;
    const std::uint16_t machine = image.u16(coff);
    const std::uint16_t sectionCount = image.u16(coff + 2);
    const std::uint16_t optionalHeaderSize = image.u16(coff + 16);
    const std::uint16_t characteristics = image.u16(coff + 18);
    if (machine != MachineI386)
        return "it is a " + machineName(machine) +
               " file; the reader host loads only a 32-bit (x86) DLL";
    if ((characteristics & CharacteristicDll) == 0) return "it is a program, not a DLL";
    const std::size_t optionalHeader = coff + CoffHeaderSize;
    // Two bytes are the least that hold the magic read next; the PE32 fields get their own size
    // check after it.
    if (optionalHeaderSize < 2 || !image.has(optionalHeader, optionalHeaderSize))
        return "its headers are cut short";
    const std::uint16_t magic = image.u16(optionalHeader);
    if (magic == MagicPe32Plus)
        return "it is a 64-bit (PE32+) DLL; the reader host loads only a 32-bit one";
    if (magic != MagicPe32 || optionalHeaderSize < DirectoriesOffset)
        return "its optional header is not a PE32 one";

    // The table's place follows from the size the COFF header states: an optional header at 0x98
    // of 0xE0 bytes puts it at 0x178.
    const std::size_t sectionTable = optionalHeader + optionalHeaderSize;
    // This one check covers the header reads of the loop below.
    if (!image.has(sectionTable, std::size_t{sectionCount} * SectionHeaderSize))
        return "its section table is cut short";
    std::vector<Section> sections;
    for (std::size_t index = 0; index < sectionCount; ++index) {
        const std::size_t header = sectionTable + index * SectionHeaderSize;
        sections.push_back(
            {image.u32(header + 12), image.u32(header + 16), image.u32(header + 20)});
    }

    std::set<std::string> names;
    if (std::string problem =
            exportedNames(image, optionalHeader, optionalHeaderSize, sections, names);
        !problem.empty())
        return problem;
    std::string missing;
    for (const Function &function : Functions) {
        const std::string name = function.name;
        // A name counts in three spellings: AutoOpenComPort, _AutoOpenComPort@12 and
        // AutoOpenComPort@12. Another byte count does not match, as it would mean other arguments.
        const std::string bytes = "@" + std::to_string(4 * function.argumentCount);
        if (names.contains(name) || names.contains("_" + name + bytes) ||
            names.contains(name + bytes))
            continue;
        // Goes on after a miss, so one message lists all the absent functions, separated by
        // commas.
        missing += (missing.empty() ? "" : ", ") + name;
    }
    if (!missing.empty()) return "it does not export " + missing;
    return {};
}

}  // namespace tavik::vendor_dll
