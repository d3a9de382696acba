#include "PeImage.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace tavik::check {

namespace {

class Bytes {
  public:
    explicit Bytes(std::vector<uint8_t> data) : data_(std::move(data)) {}

    bool has(size_t offset, size_t size) const {
        return offset <= data_.size() && size <= data_.size() - offset;
    }
    uint32_t u16(size_t offset) const {
        return has(offset, 2) ? data_[offset] | data_[offset + 1] << 8 : 0;
    }
    uint32_t u32(size_t offset) const {
        return has(offset, 4) ? u16(offset) | u16(offset + 2) << 16 : 0;
    }
    std::string text(size_t offset) const {
        std::string result;
        while (offset < data_.size() && data_[offset] != 0) {
            result += static_cast<char>(data_[offset++]);
        }
        return result;
    }

  private:
    std::vector<uint8_t> data_;
};

constexpr uint32_t kMachineI386 = 0x14C;
constexpr uint32_t kMachineAmd64 = 0x8664;
constexpr uint32_t kMagicPe32 = 0x10B;

struct Section {
    uint32_t virtualAddress;
    uint32_t virtualSize;
    uint32_t rawOffset;
    uint32_t rawSize;
};

// The file offset of a relative virtual address; 0 when no section holds it.
size_t fileOffset(const std::vector<Section> &sections, uint32_t rva) {
    for (const Section &section : sections) {
        const uint32_t size = std::max(section.virtualSize, section.rawSize);
        if (rva >= section.virtualAddress && rva - section.virtualAddress < size) {
            return section.rawOffset + (rva - section.virtualAddress);
        }
    }
    return 0;
}

std::vector<std::string> exportNames(const Bytes &file, size_t optionalHeader, bool pe32,
                                     const std::vector<Section> &sections) {
    std::vector<std::string> names;
    const size_t directories = optionalHeader + (pe32 ? 96 : 112);
    const size_t directory = fileOffset(sections, file.u32(directories));
    if (file.u32(directories) == 0 || directory == 0) {
        return names;
    }
    const uint32_t count = file.u32(directory + 24);
    const size_t table = fileOffset(sections, file.u32(directory + 32));
    for (uint32_t i = 0; i < count && table != 0 && file.has(table + 4 * i, 4); ++i) {
        if (const size_t name = fileOffset(sections, file.u32(table + 4 * i))) {
            names.push_back(file.text(name));
        }
    }
    return names;
}

}  // namespace

PeImage readPeImage(const std::string &path) {
    PeImage image;
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        image.problem = PeImage::Problem::Missing;
        return image;
    }
    const Bytes file(std::vector<uint8_t>(std::istreambuf_iterator<char>(stream), {}));
    const size_t header = file.u32(0x3C);
    if (file.u16(0) != 0x5A4D || !file.has(header, 24) || file.u32(header) != 0x4550) {
        image.problem = PeImage::Problem::NotWindowsImage;
        return image;
    }
    const uint32_t machine = file.u16(header + 4);
    image.bits = machine == kMachineI386 ? 32 : machine == kMachineAmd64 ? 64 : 0;
    const uint32_t sectionCount = file.u16(header + 6);
    const size_t optionalHeader = header + 24;
    const size_t sectionTable = optionalHeader + file.u16(header + 20);
    std::vector<Section> sections;
    for (uint32_t i = 0; i < sectionCount && file.has(sectionTable + 40 * i, 40); ++i) {
        const size_t at = sectionTable + 40 * i;
        sections.push_back(
            {file.u32(at + 12), file.u32(at + 8), file.u32(at + 20), file.u32(at + 16)});
    }
    image.exports =
        exportNames(file, optionalHeader, file.u16(optionalHeader) == kMagicPe32, sections);
    return image;
}

std::vector<std::string> missingReaderFunctions(const PeImage &image) {
    static const struct {
        const char *name;
        int argumentBytes;
    } functions[] = {{"AutoOpenComPort", 12},
                     {"GetReaderInformation", 24},
                     {"OpenRf", 8},
                     {"Inventory", 24},
                     {"CloseSpecComPort", 4}};
    std::vector<std::string> missing;
    for (const auto &function : functions) {
        const std::string plain = function.name;
        const std::string decorated = plain + "@" + std::to_string(function.argumentBytes);
        const bool found =
            std::any_of(image.exports.begin(), image.exports.end(), [&](const std::string &name) {
                return name == plain || name == decorated || name == "_" + decorated;
            });
        if (!found) {
            missing.push_back(plain);
        }
    }
    return missing;
}

}  // namespace tavik::check
