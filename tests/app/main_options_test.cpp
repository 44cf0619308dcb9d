// The command line as main() takes it: the usage on request, and a data
// directory that is not there refused before anything starts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run.h"

namespace kiertola::app {
namespace {

TEST(MainOptions, MinusHAndDashDashHelpPrintTheUsage) {
    for (const char* asked : {"-h", "--help"}) {
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(runMain({asked}), 0) << asked;
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), usage()) << asked;
    }
    EXPECT_NE(usage().find("-h, --help"), std::string::npos);
}

TEST(MainOptions, ADataDirectoryThatIsNotThereIsRefusedByName) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--dir", "/nonexistent/kiertola"}, {"--dir=/nonexistent/kiertola", "s"},
          {"--frontend", "headless", "--dir", "/etc/hostname"}}) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(runMain(arguments), 2);
        const std::string errors = ::testing::internal::GetCapturedStderr();
        const std::string named = arguments[0] == "--frontend" ? "/etc/hostname" : "/nonexistent/kiertola";
        EXPECT_EQ(errors, "kiertola: --dir " + named + ": no such directory\n");
    }
}

}  // namespace
}  // namespace kiertola::app
