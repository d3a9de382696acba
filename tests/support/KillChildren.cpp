/*
 * Scans /proc for direct children of this process whose command line contains a given text, sends
 * them SIGKILL and returns how many signals were sent. It doesn't wait for them, so reaping stays
 * with whoever started them.
 */
#include "tests/support/KillChildren.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace rr3036::testing {

namespace {

// The parent's pid from /proc/PID/stat; the command may hold spaces and
// parentheses, so the fields are read after its last ')'.
pid_t parentOf(const std::filesystem::path &process) {
    std::ifstream stat(process / "stat");
    const std::string line((std::istreambuf_iterator<char>(stat)), {});
    const size_t end = line.rfind(')');
    if (end == std::string::npos) {
        return -1;
    }
    // For "42 (a) b) S 7" the rest is " S 7", giving state S and parent 7.
    std::istringstream fields(line.substr(end + 1));
    char state = 0;
    pid_t parent = -1;
    fields >> state >> parent;
    return parent;
}

std::string commandLineOf(const std::filesystem::path &process) {
    std::ifstream file(process / "cmdline");
    std::string command((std::istreambuf_iterator<char>(file)), {});
    // Arguments are separated by NUL bytes; with spaces instead, the searched text may span
    // several of them.
    std::replace(command.begin(), command.end(), '\0', ' ');
    return command;
}

}  // namespace

int killChildrenRunning(const std::string &part) {
    int killed = 0;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename();
        // Only numeric names are processes, which also keeps stoi from throwing on names such as
        // "self".
        if (!std::all_of(name.begin(), name.end(), ::isdigit)) {
            continue;
        }
        if (parentOf(entry.path()) == getpid() &&
            commandLineOf(entry.path()).find(part) != std::string::npos &&
            kill(static_cast<pid_t>(std::stoi(name)), SIGKILL) == 0) {
            ++killed;
        }
    }
    return killed;
}

}  // namespace rr3036::testing
