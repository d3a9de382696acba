#include "reader/vendor/PeHeaders.h"

#include <algorithm>
#include <optional>

namespace rr3036::vendor {
namespace {

using Fault = PeHeaders::Fault;

constexpr std::uint32_t PeSignature = 0x00004550;  // "PE\0\0"
constexpr std::uint16_t CharacteristicDll = 0x2000;
constexpr std::size_t CoffHeaderSize = 20;
constexpr std::size_t SectionHeaderSize = 40;
constexpr std::size_t ExportDirectorySize = 40;
constexpr std::size_t ImportDescriptorSize = 20;
constexpr std::size_t LongestName = 256;
// The loader maps no more sections than these: a file's others hold no data
// of the image, and each name looked up costs no more than these.
constexpr std::size_t LoadedSections = 96;

class Bytes {
  public:
    explicit Bytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // In 64 bits: counts from the file, multiplied, overflow no 32-bit size_t.
    bool has(std::uint64_t offset, std::uint64_t size) const {
        return offset <= bytes_.size() && size <= bytes_.size() - offset;
    }
    // Callers check has() first.
    std::uint16_t u16(std::size_t offset) const {
        return static_cast<std::uint16_t>(bytes_[offset] | bytes_[offset + 1] << 8);
    }
    std::uint32_t u32(std::size_t offset) const {
        return static_cast<std::uint32_t>(u16(offset)) | static_cast<std::uint32_t>(u16(offset + 2))
                                                             << 16;
    }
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
// section's data; and where that section's data ends.
std::optional<std::size_t> fileOffset(const Bytes &file, const std::vector<Section> &sections,
                                      std::uint32_t rva, std::uint64_t size,
                                      std::uint64_t *sectionEnd = nullptr) {
    for (const Section &section : sections) {
        if (rva < section.address) continue;
        const std::uint32_t into = rva - section.address;
        if (into > section.rawSize || size > section.rawSize - into) continue;
        const std::uint64_t offset = std::uint64_t{section.rawOffset} + into;
        if (!file.has(offset, size)) continue;
        if (sectionEnd) *sectionEnd = std::uint64_t{section.rawOffset} + section.rawSize;
        return static_cast<std::size_t>(offset);
    }
    return std::nullopt;
}

// The names in the export table at `exportRva`.
Fault readExports(const Bytes &file, const std::vector<Section> &sections, std::uint32_t exportRva,
                  std::vector<std::string> &names) {
    const auto directory = fileOffset(file, sections, exportRva, ExportDirectorySize);
    if (!directory) return Fault::ExportTableOutside;
    const std::uint32_t nameCount = file.u32(*directory + 24);
    const auto nameTable =
        fileOffset(file, sections, file.u32(*directory + 32), std::uint64_t{nameCount} * 4);
    if (nameCount != 0 && !nameTable) return Fault::NameTableOutside;
    for (std::uint32_t index = 0; index < nameCount; ++index) {
        const auto nameAt = fileOffset(file, sections, file.u32(*nameTable + 4 * index), 1);
        const auto name = nameAt ? file.string(*nameAt) : std::nullopt;
        if (!name) return Fault::NameOutside;
        names.push_back(*name);
    }
    return Fault::None;
}

// The DLL names of the import table at `importRva`; a damaged table gives
// those before the damage. The table lies in the data of the section where it
// starts: sections that overlap in the file cannot make its entries repeat.
std::vector<std::string> readImports(const Bytes &file, const std::vector<Section> &sections,
                                     std::uint32_t importRva) {
    std::vector<std::string> names;
    if (importRva == 0) return names;
    std::uint64_t tableEnd = 0;
    const auto table = fileOffset(file, sections, importRva, ImportDescriptorSize, &tableEnd);
    if (!table) return names;
    for (std::size_t entry = *table;
         entry + ImportDescriptorSize <= tableEnd && file.has(entry, ImportDescriptorSize);
         entry += ImportDescriptorSize) {
        if (file.u32(entry + 12) == 0) break;  // the table's end has no name
        const auto nameAt = fileOffset(file, sections, file.u32(entry + 12), 1);
        const auto name = nameAt ? file.string(*nameAt) : std::nullopt;
        if (!name) break;
        names.push_back(*name);
    }
    return names;
}

}  // namespace

PeHeaders readPeHeaders(std::span<const std::uint8_t> bytes) {
    PeHeaders headers;
    const auto stop = [&headers](Fault fault) {
        headers.fault = fault;
        return headers;
    };
    const Bytes file(bytes);
    if (!file.has(0, 0x40) || bytes[0] != 'M' || bytes[1] != 'Z') return stop(Fault::NoMzHeader);
    const std::size_t pe = file.u32(0x3c);
    if (!file.has(pe, 4 + CoffHeaderSize) || file.u32(pe) != PeSignature)
        return stop(Fault::NoPeHeader);
    const std::size_t coff = pe + 4;
    headers.machine = file.u16(coff);
    headers.dll = (file.u16(coff + 18) & CharacteristicDll) != 0;
    const std::uint16_t sectionCount = file.u16(coff + 2);
    const std::uint16_t optionalHeaderSize = file.u16(coff + 16);
    const std::size_t optionalHeader = coff + CoffHeaderSize;
    if (optionalHeaderSize < 2 || !file.has(optionalHeader, optionalHeaderSize))
        return stop(Fault::HeadersCutShort);
    headers.magic = file.u16(optionalHeader);
    // Where the data directories start: PE32+ has wider fields before them.
    const std::size_t directoriesOffset = headers.magic == MagicPe32       ? 96
                                          : headers.magic == MagicPe32Plus ? 112
                                                                           : 0;
    if (directoriesOffset == 0 || optionalHeaderSize < directoriesOffset)
        return stop(Fault::UnknownOptionalHeader);

    const std::size_t sectionTable = optionalHeader + optionalHeaderSize;
    if (!file.has(sectionTable, std::size_t{sectionCount} * SectionHeaderSize))
        return stop(Fault::SectionTableCutShort);
    std::vector<Section> sections;
    for (std::size_t index = 0; index < std::min<std::size_t>(sectionCount, LoadedSections);
         ++index) {
        const std::size_t header = sectionTable + index * SectionHeaderSize;
        sections.push_back({file.u32(header + 12), file.u32(header + 16), file.u32(header + 20)});
    }
    // The export table's is the first data directory, after the count of
    // them; the import table's the second.
    const std::size_t directories = optionalHeader + directoriesOffset;
    if (optionalHeaderSize >= directoriesOffset + 16 && file.u32(directories - 4) >= 2)
        headers.imports = readImports(file, sections, file.u32(directories + 8));
    if (optionalHeaderSize < directoriesOffset + 8 || file.u32(directories - 4) < 1 ||
        file.u32(directories) == 0)
        return stop(Fault::NoExportTable);
    headers.fault = readExports(file, sections, file.u32(directories), headers.exports);
    return headers;
}

}  // namespace rr3036::vendor
