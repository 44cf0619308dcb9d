// The command line as main() takes it: the usage on request, and a data
// directory that is not there refused before anything starts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"
#include "app/run.h"
#include "support/fixtures.h"

namespace kiertola::app {
namespace {

TEST(MainOptions, MinusHAndDashDashHelpPrintTheUsage) {
    for (const char* asked : {"-h", "--help"}) {
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(runMain({asked}), 0) << asked;
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), usage()) << asked;
    }
    EXPECT_NE(usage().find("-h, --help"), std::string::npos);
    // Every device a port takes is named.
    EXPECT_NE(usage().find("--com1 .. --com4 sim|tty:/dev/ttyXXX"), std::string::npos) << usage();
}

// What is wrong with it is said: not there, a file, or what the system says.
TEST(MainOptions, ADataDirectoryThatCannotBeUsedIsRefusedByNameWithTheReason) {
    testing::TempDirectory dir;
    dir.writeText("FILE", "");
    const std::string file = (dir / "FILE").string();
    const struct {
        std::vector<std::string> arguments;
        std::string named, reason;
    } cases[] = {
        {{"--dir", "/nonexistent/kiertola"}, "/nonexistent/kiertola", "no such directory"},
        {{"--dir=/nonexistent/kiertola", "s"}, "/nonexistent/kiertola", "no such directory"},
        {{"--frontend", "headless", "--dir", file}, file, "is not a directory"},
        {{"--dir", file + "/below"}, file + "/below", "no such directory"},
        {{"--dir", std::string(5000, 'x')}, std::string(5000, 'x'), "File name too long"},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(runMain(c.arguments), 2) << c.reason;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "kiertola: --dir " + c.named + ": " + c.reason + "\n");
    }
}

// The orbit model, in both spellings of an option's value; a model it does
// not know is named.
TEST(MainOptions, OrbitChoosesTheModel) {
    const struct {
        std::vector<std::string> arguments;
        orbit::OrbitModel model;
    } taken[] = {
        {{}, orbit::OrbitModel::Station},
        {{"--orbit", "sgp4"}, orbit::OrbitModel::Sgp4},
        {{"--orbit=sgp4", "s"}, orbit::OrbitModel::Sgp4},
        {{"--orbit", "kepler", "--dir", "."}, orbit::OrbitModel::Station},
    };
    for (const auto& c : taken) {
        const auto parsed = parseOptions(c.arguments);
        ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<std::string>(parsed);
        EXPECT_EQ(std::get<Options>(parsed).orbit, c.model);
    }
    const auto refused = parseOptions({"--orbit", "sgp8"});
    ASSERT_TRUE(std::holds_alternative<std::string>(refused));
    EXPECT_EQ(std::get<std::string>(refused), "--orbit wants kepler or sgp4, not 'sgp8'");
}

TEST(MainOptions, AScriptThatCannotBeReadIsNamedWithTheReason) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(runMain({"--script", "/nonexistent/kiertola/run.txt"}), 2);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find(
                  "cannot read the script /nonexistent/kiertola/run.txt: No such file or directory"),
              std::string::npos);
}

}  // namespace
}  // namespace kiertola::app
