// tavik-reader-check against the reader emulator, one case a row: each breaks
// one link and names the lines and the exit status the check must give. Run
// once per case (CMakeLists.txt reads the rows' names from here): through our
// library, or under with-vendor-dll through the vendor path, whose wrapper
// starts the emulator behind a COM port of Wine (TAVIK_READER_EMULATOR) and
// names the chain's DLL and host, which a row may name others in place of.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/EmulatorProcess.h"

namespace {

using rr3036::testing::EmulatorProcess;

const std::vector<std::string> GoodSock = {
    "--tag", "12:E004015000000001", "--tag", "13:E004015000000002",
    "--tag", "14:E004015000000003", "--tag", "15:E004015000000004"};
const std::string AllPass =
    "station shows: Front PASS, Inside PASS, Heel PASS, Sole PASS, no warning, no count";
const std::string HeelMissing =
    "station shows: Front PASS, Inside PASS, Heel FAIL, Sole PASS, warning, count 3";
const std::string StationShows = "^ +station shows:";

struct CheckCase {
    std::string name{};
    std::vector<std::string> emulatorArguments{};
    std::vector<std::string> commands{};  // for the emulator before the check starts
    int status = 0;
    std::vector<std::string> expects{};    // extended regular expressions, each for some line
    std::vector<std::string> arguments{};  // the check's; "@PORT@" is the emulator's device
    bool hold = false;                     // another check --watch holds the reader's port first
    std::string remove{};                  // with --watch: this tag taken away after the first scan
    std::string portBefore{};  // our library finds this device before the emulator's line
    // The check runs as a user who may not open the emulator's line.
    bool unprivileged = false;
    // RR3036_WINE names the host the wrapper names, a Windows program: a Wine
    // that is no Linux program.
    bool wineIsTheHost = false;
    // The vendor path's DLL and host in place of the chain's: "@WIN64@/" and
    // "@WIN32@/" are those builds' program folders, "@ABSENT@/" one that is not there.
    std::string dll{};
    std::string host{};
};

std::ostream &operator<<(std::ostream &out, const CheckCase &c) {
    return out << c.name;
}

// The cases both paths share.
std::vector<CheckCase> sharedCases() {
    return {
        {.name = "good",
         .emulatorArguments = GoodSock,
         .expects = {"^library +OK", "^open +OK", "^information +OK .*reader address 00", "^rf +OK",
                     "^inventory +OK .*4 tags", AllPass, "^close +OK"}},
        {.name = "tag_removed_under_watch",
         .emulatorArguments = GoodSock,
         .expects = {AllPass, HeelMissing, "^close +OK"},
         .arguments = {"--watch"},
         .remove = "E004015000000003"},
        {.name = "port_held",
         .emulatorArguments = GoodSock,
         .status = 4,
         .expects = {"^open +FAIL .*0x35.*Fail to Open", "held by another program"},
         .hold = true},
        {.name = "no_reader",
         .commands = {"silent"},
         .status = 4,
         .expects = {"^open +FAIL .*0x30", "why:"}},
        {.name = "other_address",
         .emulatorArguments =
             [] {
                 std::vector<std::string> arguments = GoodSock;
                 arguments.insert(arguments.end(), {"--address", "05"});
                 return arguments;
             }(),
         .status = 5,
         .expects = {"^information +FAIL .*reader address 05, this station accepts 00",
                     "not supported by the Orvel system"}},
        {.name = "rf_refused",
         .emulatorArguments = GoodSock,
         .commands = {"rfstatus 31"},
         .status = 6,
         .expects = {"^rf +FAIL +OpenRf 0x1F"}},
    };
}

// Ours alone: the ports it tried and passed by, a port named on the command
// line, an inventory error, the arguments.
std::vector<CheckCase> oursCases() {
    return {
        {.name = "no_reader_port_listed",
         .commands = {"silent"},
         .status = 4,
         .expects = {"^ +ports: .*/dev/pts/[0-9]+ no answer",
                     "^ +why: .*only the reader emulator speaks",
                     "^ +do: +for a reader, set RR3036_VENDOR_DLL"}},
        {.name = "no_permission",
         .emulatorArguments = GoodSock,
         .status = 4,
         .expects = {"^ +ports: .*/dev/pts/[0-9]+ no permission",
                     "do: +add the user to the dialout group"},
         .unprivileged = true},
        {.name = "not_a_reader",
         .commands = {"infostatus 31"},
         .status = 4,
         .expects = {"^ +ports: .*/dev/pts/[0-9]+ not a reader \\(answer 0x1F\\)",
                     "^ +why: +a device answered in our reader protocol but refused",
                     "^ +do: +check what that port is"}},
        {.name = "port_held_port_listed",
         .emulatorArguments = GoodSock,
         .status = 4,
         .expects = {"^ +ports: .*/dev/pts/[0-9]+ busy"},
         .hold = true},
        {.name = "ports_passed_by",
         .emulatorArguments = GoodSock,
         .expects = {"^open +OK .*COM2 = /dev/pts/[0-9]+; passed by: /dev/null cannot be "
                     "opened as a serial line$"},
         .portBefore = "/dev/null"},
        {.name = "port_named",
         .emulatorArguments = GoodSock,
         .expects = {"^open +OK .*COM1 = /dev/pts/"},
         .arguments = {"--port", "@PORT@"},
         .portBefore = "/dev/null"},
        {.name = "port_named_by_number",
         .emulatorArguments = GoodSock,
         .expects = {"^open +OK .*COM1 = /dev/pts/"},
         .arguments = {"--port", "COM2"},
         .portBefore = "/dev/null"},
        {.name = "port_number_not_here",
         .status = 2,
         .expects = {"no COM9 here.*COM1=/dev/null COM2=/dev/pts/"},
         .arguments = {"--port", "COM9"},
         .portBefore = "/dev/null"},
        {.name = "inventory_error",
         .emulatorArguments = GoodSock,
         .commands = {"status 31"},
         .status = 7,
         .expects = {"^inventory +FAIL .*0x1F", "shows: +\"Err\""}},
        {.name = "bad_argument", .status = 2, .arguments = {"--bogus"}},
        {.name = "bad_port", .status = 2, .arguments = {"--port", "COM0"}},
    };
}

// The vendor path alone, on the win64 build's DLL and host but where a row
// names others. A host that cannot be started, and a DLL that cannot be
// loaded, are the library's link: Wine that is no Linux program, a host that
// Wine cannot run (a DLL: it says why on its output), a DLL whose helper DLL
// is nowhere the host looks for it.
std::vector<CheckCase> vendorCases() {
    return {
        {.name = "no_host",
         .status = 3,
         .expects = {"^library +FAIL +no rr3036-host.exe at .*absent", "do:"},
         .host = "@ABSENT@/rr3036-host.exe"},
        {.name = "no_dll",
         .status = 3,
         .expects = {"^library +FAIL +no RR3036.dll at .*absent", "RR3036_VENDOR_DLL"},
         .dll = "@ABSENT@/RR3036.dll"},
        {.name = "host_not_started_wine_not_a_program",
         .status = 3,
         .expects = {"^library +FAIL .*the host could not be started: .*rr3036-host.exe: Exec "
                     "format error",
                     "do: .*RR3036_WINE"},
         .wineIsTheHost = true},
        {.name = "host_not_started_by_wine",
         .status = 3,
         .expects = {"^library +FAIL .*the host could not be started: it wrote no reply but: .+",
                     "why: .*32-bit programs"},
         .host = "@WIN64@/fake-reader.dll"},
        {.name = "dll_import_missing",
         .status = 3,
         .expects = {"^library +FAIL .*cannot load the DLL: .*not found beside it.*: "
                     "tavik-fake-helper.dll",
                     "never in the working folder or PATH"},
         .dll = "@WIN64@/fake-reader-with-helper.dll"},
        // The host tells the same as the export table: both lines are printed.
        {.name = "dll_lacking_a_function",
         .status = 3,
         .expects = {"^library +FAIL .*lacks Inventory",
                     "host says: rr3036-host: the library lacks Inventory"},
         .dll = "@WIN64@/fake-reader-without-inventory.dll"},
        // The check reads both images: no 32-bit code needs to run.
        {.name = "dll_64bit_for_32bit_host",
         .status = 3,
         .expects = {"^library +FAIL .*32-bit.*64-bit.*cannot load a 64-bit DLL",
                     "do: +use the vendor's 32-bit RR3036.dll"},
         .host = "@WIN32@/rr3036-host.exe"},
        {.name = "dll_32bit_for_64bit_host",
         .status = 3,
         .expects = {"^library +FAIL .*64-bit.*32-bit.*cannot load a 32-bit DLL",
                     "do: +use the station's 32-bit rr3036-host.exe"},
         .dll = "@WIN32@/RR3036.dll"},
    };
}

// A factory's chain, the shipped 32-bit host and our 32-bit DLL, where each
// host start may cost a minute: one watched check shows every step, the
// verdict, a tag taken away and the close.
std::vector<CheckCase> factoryCases() {
    return {
        {.name = "good_then_tag_removed",
         .emulatorArguments = GoodSock,
         .expects = {"^library +OK", "^open +OK", "^information +OK .*reader address 00", "^rf +OK",
                     "^inventory +OK .*4 tags", AllPass, HeelMissing, "^close +OK"},
         .arguments = {"--watch"},
         .remove = "E004015000000003"},
    };
}

// The words that run a program as nobody, where this test may run it so.
const std::vector<std::string> AsNobody = {"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup",
                                           "--clear-groups"};

// Why the check cannot be run as nobody here; empty when it can.
std::string whyNotAsNobody() {
    if (geteuid() != 0) return "only root can run the check as another user";
    if (access(AsNobody[0].c_str(), X_OK) != 0) return AsNobody[0] + " is not installed";
    std::string command;
    for (const std::string &word : AsNobody) command += word + " ";
    if (std::system((command + "test -x " TAVIK_READER_CHECK).c_str()) != 0)
        return "nobody may not run " TAVIK_READER_CHECK;
    return {};
}

std::string readAll(const std::string &path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// How many lines of `text` match `pattern` (grep -E, line by line).
size_t matchingLines(const std::string &text, const std::string &pattern) {
    const std::regex expression(pattern, std::regex::extended);
    std::istringstream lines(text);
    size_t count = 0;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_search(line, expression)) ++count;
    }
    return count;
}

// tavik-reader-check run with its standard output and error in a file.
class CheckRun {
  public:
    CheckRun(const std::vector<std::string> &arguments, std::string output,
             std::vector<std::string> command = {})
        : output_(std::move(output)) {
        command.push_back(TAVIK_READER_CHECK);
        command.insert(command.end(), arguments.begin(), arguments.end());
        std::vector<char *> argv;
        for (std::string &word : command) argv.push_back(word.data());
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            const int file = open(output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(file, STDOUT_FILENO);
            dup2(file, STDERR_FILENO);
            execv(argv[0], argv.data());
            _exit(127);
        }
    }
    ~CheckRun() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            finish();
        }
    }
    CheckRun(const CheckRun &) = delete;
    CheckRun &operator=(const CheckRun &) = delete;

    std::string output() const { return readAll(output_); }

    // Waits until `count` lines of the output match `pattern`: a minute, and
    // whatever longer a host may take to start; no longer than the check runs.
    void await(const std::string &pattern, size_t count = 1) {
        const char *hostStart = std::getenv("RR3036_HOST_START_SECONDS");
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60) +
                            std::chrono::seconds(hostStart != nullptr ? std::atoi(hostStart) : 0);
        for (bool ended = false; matchingLines(output(), pattern) < count;) {
            // Once more after it ended: its last line may have come as it did.
            if (ended || std::chrono::steady_clock::now() > giveUp) {
                throw std::runtime_error("no line matching '" + pattern + "' in:\n" + output());
            }
            ended = waitpid(pid_, &status_, WNOHANG) == pid_;
            if (ended) pid_ = -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    void interrupt() { kill(pid_, SIGINT); }

    // The exit status, once it has ended.
    int finish() {
        if (pid_ > 0 && waitpid(pid_, &status_, 0) == pid_) pid_ = -1;
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
    }

  private:
    std::string output_;
    pid_t pid_ = -1;
    int status_ = 0;
};

// A row's DLL or host as a path; `why` says what this build lacks for it.
std::string builtFile(const std::string &file, std::string &why) {
    struct Folder {
        std::string name, path, variable;
    };
    const Folder folders[] = {{"@WIN64@", TAVIK_WIN64_BIN, "TAVIK_WIN64_BUILD_DIR"},
                              {"@WIN32@", TAVIK_WIN32_BIN, "TAVIK_WIN32_BUILD_DIR"},
                              {"@ABSENT@", ::testing::TempDir() + "reader-check-absent", ""}};
    for (const Folder &folder : folders) {
        if (file.rfind(folder.name, 0) != 0) continue;
        if (folder.path.empty()) why = "needs " + folder.variable;
        return folder.path + file.substr(folder.name.size());
    }
    why = "no such folder: " + file;
    return {};
}

class ReaderCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ReaderCheck, PrintsItsLinesAndStatus) {
    const CheckCase &c = GetParam();
    if (c.unprivileged) {
        const std::string why = whyNotAsNobody();
        if (!why.empty()) GTEST_SKIP() << why;
    }
    EmulatorProcess emulator(c.emulatorArguments);
    for (const std::string &command : c.commands) {
        ASSERT_EQ(emulator.command(command), "ok") << command;
    }
    // Under with-vendor-dll the port is a COM port of Wine, which the DLL finds.
    const bool comPort = emulator.port().rfind("COM", 0) == 0;
    // Whatever mode the system gives a pseudo-terminal, only root may open it.
    if (c.unprivileged) {
        ASSERT_EQ(chmod(emulator.port().c_str(), 0600), 0) << emulator.port();
    }
    if (!comPort) {
        const std::string ports =
            c.portBefore.empty() ? emulator.port() : c.portBefore + ":" + emulator.port();
        setenv("RR3036_PORTS", ports.c_str(), 1);
    }
    for (const auto &[variable, file] :
         {std::pair{"RR3036_VENDOR_DLL", c.dll}, {"RR3036_HOST", c.host}}) {
        if (file.empty()) continue;
        std::string why;
        const std::string path = builtFile(file, why);
        if (!why.empty()) GTEST_SKIP() << why;
        setenv(variable, path.c_str(), 1);
    }
    if (c.wineIsTheHost) {
        const char *host = std::getenv("RR3036_HOST");
        ASSERT_NE(host, nullptr) << "run under with-vendor-dll";
        setenv("RR3036_WINE", host, 1);
    }
    std::vector<std::string> arguments = c.arguments;
    for (std::string &argument : arguments) {
        if (argument == "@PORT@") argument = emulator.port();
    }
    const std::string folder = ::testing::TempDir();
    const std::string prefix = folder + "reader-check-" + c.name + "-" + std::to_string(getpid());

    std::unique_ptr<CheckRun> holder;
    if (c.hold) {
        holder =
            std::make_unique<CheckRun>(std::vector<std::string>{"--watch"}, prefix + ".holder");
        holder->await(StationShows);
    }
    CheckRun check(arguments, prefix + ".output",
                   c.unprivileged ? AsNobody : std::vector<std::string>{});
    if (!c.remove.empty()) {
        check.await(StationShows);
        ASSERT_EQ(emulator.command("remove " + c.remove), "ok");
        check.await(StationShows, 2);
        check.interrupt();
    }
    const int status = check.finish();
    const std::string output = check.output();
    std::cout << output;
    EXPECT_EQ(status, c.status);
    for (const std::string &pattern : c.expects) {
        EXPECT_GT(matchingLines(output, pattern), 0u) << "no line matches: " << pattern;
    }
    unlink((prefix + ".output").c_str());
    unlink((prefix + ".holder").c_str());
}

std::string caseName(const ::testing::TestParamInfo<CheckCase> &info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Shared, ReaderCheck, ::testing::ValuesIn(sharedCases()), caseName);
INSTANTIATE_TEST_SUITE_P(Ours, ReaderCheck, ::testing::ValuesIn(oursCases()), caseName);
INSTANTIATE_TEST_SUITE_P(Vendor, ReaderCheck, ::testing::ValuesIn(vendorCases()), caseName);
INSTANTIATE_TEST_SUITE_P(Factory, ReaderCheck, ::testing::ValuesIn(factoryCases()), caseName);

}  // namespace
