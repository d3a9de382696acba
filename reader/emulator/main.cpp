// reader-emulator: plays the reader on a pseudo-terminal; see docs/reader-protocol.md.
#include <csignal>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "reader/emulator/Emulator.h"
#include "reader/emulator/EmulatorOptions.h"

int main(int argc, char **argv) {
    // A driver that closed our standard output must not kill a demo that serves on.
    std::signal(SIGPIPE, SIG_IGN);
    const std::string program = std::filesystem::path(argv[0]).filename().string();
    std::string problem;
    const auto options =
        rr3036::emulator::parseOptions(std::vector<std::string>(argv + 1, argv + argc), problem);
    if (!options) {
        std::cerr << program << ": " << problem << "\n"
                  << rr3036::emulator::usage(program) << std::endl;
        return 2;
    }
    if (options->help) {
        std::cout << rr3036::emulator::help(program) << std::endl;
        return 0;
    }
    try {
        rr3036::emulator::Emulator emulator(*options);
        emulator.run();
    } catch (const std::exception &error) {
        std::cerr << program << ": " << error.what() << std::endl;
        return 1;
    }
    return 0;
}
