// tavik-reader-check: tells which link between the station and its reader is
// broken, where the station can only say "Communication error: Fail to Open!".
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/reader-check/ChainCheck.h"

namespace {

std::atomic<bool> stopRequested{false};

extern "C" void requestStop(int) {
    stopRequested = true;
}

}  // namespace

int main(int argc, char **argv) {
    using namespace tavik::check;
    std::string problem;
    const auto options =
        parseCheckOptions(std::vector<std::string>(argv + 1, argv + argc), problem);
    if (!options) {
        std::fprintf(stderr, "tavik-reader-check: %s\n%s", problem.c_str(), usage().c_str());
        return BadArguments;
    }
    if (options->help) {
        std::fputs(usage().c_str(), stdout);
        return ChainWorks;
    }
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    return checkChain(*options, stopRequested);
}
