#pragma once
// The headers of a Windows program or DLL (a PE file), read from its bytes: the
// file is never loaded, so this works on any system. Every offset and count
// comes from the file and is checked against its size: a damaged or crafted
// file stops the reading with a fault, never a read outside it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace rr3036::vendor {

inline constexpr std::uint16_t MachineI386 = 0x014c;
inline constexpr std::uint16_t MachineAmd64 = 0x8664;
inline constexpr std::uint16_t MagicPe32 = 0x010b;
inline constexpr std::uint16_t MagicPe32Plus = 0x020b;

struct PeHeaders {
    // Where the reading stopped, in the order the file is read: the fields
    // read before it hold, the others keep their defaults.
    enum class Fault {
        None,
        NoMzHeader,
        NoPeHeader,             // before machine and dll
        HeadersCutShort,        // before magic
        UnknownOptionalHeader,  // neither PE32 nor PE32+, or too short for its kind
        SectionTableCutShort,
        NoExportTable,
        ExportTableOutside,  // outside every section's data in the file
        NameTableOutside,
        NameOutside,
    };
    Fault fault = Fault::None;
    std::uint16_t machine = 0;
    bool dll = false;
    std::uint16_t magic = 0;
    // The DLLs the import table names, read before the exports, in the
    // file's order: up to the table's end or the first entry outside the file.
    std::vector<std::string> imports;
    std::vector<std::string> exports;  // the names read, in the file's order
};

PeHeaders readPeHeaders(std::span<const std::uint8_t> file);

// The whole file at `path` (UTF-8 on Windows), for readPeHeaders; nothing
// when it cannot be read. Plain strings rather than std::filesystem::path,
// whose conversions bring the locale's machinery into the reader host and the
// check, which are linked without runtime DLLs.
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string &path);
#ifdef _WIN32
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::wstring &path);
#endif

}  // namespace rr3036::vendor
