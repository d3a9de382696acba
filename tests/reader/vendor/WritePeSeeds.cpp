// Writes small PE files into the folder named, as seeds of the PE header
// reader's fuzzer where no Windows build made any.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tests/reader/vendor/PeFile.h"

// Each table row becomes one file, replaced if it already exists; without exactly one argument
// nothing is written and the exit code is 2.
int main(int argc, char **argv) {
    if (argc != 2) {
        std::cerr << "usage: write_pe_seeds FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    PeFile dll32;
    PeFile dll64WithImports;
    // Machine 0x8664 and magic 0x020b belong together: an x64 image has the wider PE32+ optional
    // header.
    dll64WithImports.machine = 0x8664;
    dll64WithImports.magic = 0x020b;
    dll64WithImports.imports = {"KERNEL32.dll", "msvcrt.dll"};
    PeFile program32;
    // 0x0102 lacks the DLL bit 0x2000, which makes this an executable.
    program32.characteristics = 0x0102;
    program32.exportTable = false;
    program32.exports = {};
    program32.imports = {"KERNEL32.dll"};
    const std::pair<const char *, const PeFile &> seeds[] = {
        {"dll32", dll32}, {"dll64-with-imports", dll64WithImports}, {"program32", program32}};
    for (const auto &[name, file] : seeds) {
        const auto bytes = file.bytes();
        // Binary mode keeps 0x0A bytes from being expanded on Windows.
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char *>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    return 0;
}
