// Where the host lets the loader find the vendor DLL's own imports: beside the
// DLL, in a folder other than the host's; never the working folder or PATH,
// where anyone may have planted a DLL of that name.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <ostream>
#include <string>

#include "reader/include/RR3036_DLL_Head.h"
#include "reader/include/cRR3036_Head.h"
#include "reader/wire/HostMessages.h"
#include "tests/reader/host/HostSetup.h"
#include "tools/reader-check/HostErrorCapture.h"

namespace {

namespace fs = std::filesystem;

constexpr const char *kHelper = "tavik-fake-helper.dll";

enum class HelperIn { DllFolder, WorkingFolder, PathFolder };

struct Placement {
    const char *name;
    HelperIn folder;
    bool loads;
};

void PrintTo(const Placement &placement, std::ostream *out) {
    *out << placement.name;
}

// The host, the DLL and the helper each in a folder of its own: the host's
// folder, which the loader searches too, holds no helper.
class VendorDllImports : public ::testing::TestWithParam<Placement> {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/vendor-dll-imports.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        for (const char *folder : {"host", "dll", "elsewhere"}) {
            fs::create_directory(root_ / folder);
        }
        fs::copy_file(win64Product("rr3036-host.exe"), root_ / "host" / "rr3036-host.exe");
        fs::copy_file(win64Product("fake-reader-with-helper.dll"),
                      root_ / "dll" / "fake-reader-with-helper.dll");
        useVendorBridge();
        setenv("RR3036_HOST", (root_ / "host" / "rr3036-host.exe").c_str(), 1);
        setenv("RR3036_VENDOR_DLL", (root_ / "dll" / "fake-reader-with-helper.dll").c_str(), 1);
        unsetenv("WINEPATH");
        previous_ = fs::current_path();
    }

    void TearDown() override {
        fs::current_path(previous_);
        unsetenv("WINEPATH");
        fs::remove_all(root_);
    }

    void placeHelper(HelperIn where) {
        const fs::path folder = root_ / (where == HelperIn::DllFolder ? "dll" : "elsewhere");
        fs::copy_file(win64Product(std::string("helper/") + kHelper), folder / kHelper);
        if (where == HelperIn::WorkingFolder) {
            fs::current_path(folder);
        } else if (where == HelperIn::PathFolder) {
            // Wine adds WINEPATH to the PATH its programs see.
            setenv("WINEPATH", ("Z:" + folder.string()).c_str(), 1);
        }
    }

    fs::path root_;
    fs::path previous_;
};

TEST_P(VendorDllImports, AreFoundBesideTheDllOnly) {
    const Placement &placement = GetParam();
    placeHelper(placement.folder);
    tavik::check::HostErrorCapture hostErrors;
    std::array<uint8_t, 4> scratch{};
    uint8_t address = RR3036_BROADCAST_ADDRESS;
    int32_t port = -1;
    const int32_t opened = AutoOpenComPort(scratch.data(), &address, &port);
    const std::string messages = hostErrors.take();
    if (placement.loads) {
        EXPECT_EQ(opened, RR3036_OK) << messages;
        EXPECT_EQ(CloseSpecComPort(port), RR3036_OK);
    } else {
        EXPECT_EQ(opened, RR3036_COMM_LOST);
        // Refused for the helper it could not find, named.
        const std::string line = messages.substr(0, messages.find('\n'));
        EXPECT_TRUE(line.starts_with(rr3036::bridge::kDllNotLoaded)) << messages;
        EXPECT_NE(line.find(std::string("not found beside it nor in the host's or the system's "
                                        "folders: ") +
                            kHelper),
                  std::string::npos)
            << messages;
    }
}

INSTANTIATE_TEST_SUITE_P(
    HelperPlacements, VendorDllImports,
    ::testing::Values(Placement{"beside_the_dll", HelperIn::DllFolder, true},
                      Placement{"only_in_the_working_folder", HelperIn::WorkingFolder, false},
                      Placement{"only_in_a_path_folder", HelperIn::PathFolder, false}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
