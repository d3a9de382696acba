#pragma once
// Small PE files made in the tests, for the PE header reader's tests and its
// fuzzer's seeds.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

inline const std::vector<std::string> PlainNames = {"AutoOpenComPort", "GetReaderInformation",
                                                    "OpenRf", "Inventory", "CloseSpecComPort"};

// A PE file with one section that holds the export table and, when it names
// DLLs, the import table. Each field can be spoilt on its own.
struct PeFile {
    std::vector<std::string> exports = PlainNames;
    std::vector<std::string> imports;
    std::uint16_t machine = 0x014c;
    std::uint16_t characteristics = 0x2102;  // DLL, 32-bit machine, executable
    std::uint16_t magic = 0x010b;
    bool exportTable = true;
    std::uint32_t exportRvaShift = 0;  // moves the export table's address
    std::uint32_t extraNameCount = 0;  // names counted but not there
    bool nameOutside = false;          // the first name's address beyond the section

    static constexpr std::uint32_t SectionRva = 0x1000;
    static constexpr std::uint32_t SectionOffset = 0x200;

    std::vector<std::uint8_t> bytes() const {
        std::vector<std::uint8_t> data;
        // The section: export directory, name addresses, names, then the
        // import descriptors (the last one empty) and the imported DLLs' names.
        std::vector<std::uint8_t> section(40 + 4 * exports.size());
        std::vector<std::uint32_t> nameRvas;
        for (const std::string &name : exports) {
            nameRvas.push_back(SectionRva + static_cast<std::uint32_t>(section.size()));
            section.insert(section.end(), name.begin(), name.end());
            section.push_back(0);
        }
        if (nameOutside && !nameRvas.empty()) nameRvas[0] = SectionRva + 0x10000;
        put32(section, 24, static_cast<std::uint32_t>(exports.size()) + extraNameCount);
        put32(section, 32, SectionRva + 40);
        for (std::size_t i = 0; i < nameRvas.size(); ++i) put32(section, 40 + 4 * i, nameRvas[i]);
        const std::size_t importTable = section.size();
        if (!imports.empty()) {
            section.resize(importTable + 20 * (imports.size() + 1));
            for (std::size_t i = 0; i < imports.size(); ++i) {
                put32(section, importTable + 20 * i + 12,
                      SectionRva + static_cast<std::uint32_t>(section.size()));
                section.insert(section.end(), imports[i].begin(), imports[i].end());
                section.push_back(0);
            }
        }

        data.resize(SectionOffset + section.size());
        data[0] = 'M';
        data[1] = 'Z';
        put32(data, 0x3c, 0x40);
        std::memcpy(&data[0x40], "PE\0\0", 4);
        const std::size_t coff = 0x44;
        // PE32+ has wider fields before the data directories.
        const bool pe32Plus = magic == 0x020b;
        const std::uint16_t optionalSize = pe32Plus ? 240 : 224;
        put16(data, coff, machine);
        put16(data, coff + 2, 1);
        put16(data, coff + 16, optionalSize);
        put16(data, coff + 18, characteristics);
        const std::size_t optional = coff + 20;
        const std::size_t directories = optional + (pe32Plus ? 112 : 96);
        put16(data, optional, magic);
        put32(data, directories - 4, 16);
        put32(data, directories, exportTable ? SectionRva + exportRvaShift : 0);
        put32(data, directories + 4, 40);
        if (!imports.empty()) {
            put32(data, directories + 8, SectionRva + static_cast<std::uint32_t>(importTable));
            put32(data, directories + 12, static_cast<std::uint32_t>(20 * (imports.size() + 1)));
        }
        const std::size_t header = optional + optionalSize;
        std::memcpy(&data[header], ".edata\0", 8);
        put32(data, header + 8, static_cast<std::uint32_t>(section.size()));
        put32(data, header + 12, SectionRva);
        put32(data, header + 16, static_cast<std::uint32_t>(section.size()));
        put32(data, header + 20, SectionOffset);
        std::copy(section.begin(), section.end(), data.begin() + SectionOffset);
        return data;
    }

    static void put16(std::vector<std::uint8_t> &data, std::size_t at, std::uint16_t value) {
        data[at] = value & 0xff;
        data[at + 1] = value >> 8;
    }
    static void put32(std::vector<std::uint8_t> &data, std::size_t at, std::uint32_t value) {
        put16(data, at, value & 0xffff);
        put16(data, at + 2, value >> 16);
    }
};
