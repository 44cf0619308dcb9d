/*
 * Checks the demo command, which makes a directory of station data files from sources installed
 * beside the program, and the clock offset it writes there. The offset depends on the TZ
 * environment variable, so TimeZone sets a zone for as long as it lives and then restores the
 * earlier one. runTool runs the whole tool in this process and hands back its exit code and both
 * texts. Exit code 1 stands for a directory that is refused and 2 for a wrong command line.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "kiertola-data/commands.h"
#include "kiertola-data/demo_data.h"
#include "support/fixtures.h"

namespace kiertola::datatool {
namespace {

using testing::TempDirectory;

// The machine's time zone for one test, put back afterwards.
class TimeZone {
public:
    // The old value is copied into a string before setenv, which may make getenv's pointer
    // invalid. tzset makes the C library take up the new zone.
    explicit TimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    // A TZ that was unset is unset again and not made empty, as the C library reads an empty TZ
    // differently from a missing one.
    ~TimeZone() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> old_;
};

// Both texts are replaced at each call, so they have to be checked before the next one.
int runTool(std::vector<std::string> arguments, std::string& out, std::string& err) {
    std::ostringstream outText;
    std::ostringstream errText;
    const int code = runKiertolaData(arguments, outText, errText);
    out = outText.str();
    err = errText.str();
    return code;
}

TEST(DemoCommand, TheClockOffsetIsTheMachinesUtcOffsetInWholeHours) {
    struct Case {
        const char* zone;
        int hours;
        bool wholeHours;
    };
    // POSIX zone strings: the offset is west of Greenwich, hence the signs.
    for (const Case& c : {Case{"UTC0", 0, true}, Case{"EET-2", 2, true}, Case{"EST5", -5, true},
                          Case{"IST-5:30", 5, false}, Case{"NST3:30", -3, false}}) {
        // The zone lasts one turn of the loop, so localClockOffset has to be called while this
        // object lives.
        const TimeZone zone(c.zone);
        const ClockOffset offset = localClockOffset();
        // Half hours are cut toward zero: 5:30 east gives 5, and 3:30 west gives -3, not -4.
        // wholeHours is false for both.
        EXPECT_EQ(offset.hours, c.hours) << c.zone;
        EXPECT_EQ(offset.wholeHours, c.wholeHours) << c.zone;
    }
}

TEST(DemoCommand, MakesTheDemoDirectoryFromTheSourcesBesideTheProgram) {
    ASSERT_TRUE(installedDataDirectory()) << "the build tree stages share/kiertola/demo";
    const TempDirectory directory;
    const TimeZone zone("EET-2");
    std::string out;
    std::string err;
    // Neither "new" nor "demo" exists yet, so the command has to make the parent directory as
    // well.
    ASSERT_EQ(runTool({"demo", (directory / "new" / "demo").string()}, out, err), 0) << err;
    for (const char* file : {"ASETUS.DTA", "RADAT.SAT", "SIJAINTI.DTA", "PARIVAL.DTA", "KANAVAT.DTA", "JAKSOT.DTA",
                             "ROTKALA.DTA", "ROTKALE.DTA", "LOCSATS.DTA", "SO-50com.dta", "SO-50.LOC"})
        EXPECT_TRUE(std::filesystem::is_regular_file(directory / "new" / "demo" / file)) << file;
    EXPECT_NE(out.find("clock offset: 2 h"), std::string::npos) << out;

    ASSERT_EQ(runTool({"dump", (directory / "new" / "demo" / "ASETUS.DTA").string()}, out, err), 0) << err;
    // Read back from the file itself, not from the message above. The space after the 2 keeps a
    // number such as 20 from matching.
    EXPECT_NE(out.find("clockOffsetHours = 2 "), std::string::npos) << out;
}

TEST(DemoCommand, RefusesAPlaceItCannotMakeItsDirectoryInOrOneInUse) {
    const TempDirectory directory;
    directory.writeText("taken", "a file, not a directory");
    std::string out;
    std::string err;
    EXPECT_EQ(runTool({"demo", (directory / "taken").string()}, out, err), 1);
    EXPECT_NE(err.find("taken is not a directory"), std::string::npos) << err;
    EXPECT_EQ(directory.readText("taken"), "a file, not a directory");

    // A directory in use is not written over, unless told to.
    directory.writeText("RADAT.SAT", "a station's own sets");
    EXPECT_EQ(runTool({"demo", directory.path().string()}, out, err), 1);
    EXPECT_NE(err.find("holds files already"), std::string::npos) << err;
    EXPECT_EQ(directory.readText("RADAT.SAT"), "a station's own sets");
    ASSERT_EQ(runTool({"demo", directory.path().string(), "--force"}, out, err), 0) << err;
    // With --force the same directory is accepted and the file in it is replaced.
    EXPECT_NE(directory.readText("RADAT.SAT"), "a station's own sets");

    // demo takes its directory as an argument and not through -o, and --force takes no value.
    EXPECT_EQ(runTool({"demo", (directory / "x").string(), "-o", "y"}, out, err), 2);
    EXPECT_EQ(runTool({"demo", (directory / "x").string(), "--force=yes"}, out, err), 2);
    EXPECT_EQ(runTool({"demo"}, out, err), 2);
    EXPECT_NE(err.find("demo needs the directory to make"), std::string::npos) << err;
}

TEST(DemoCommand, VersionNamesTheProgram) {
    std::string out;
    std::string err;
    ASSERT_EQ(runTool({"--version"}, out, err), 0);
    // The match covers the name and "0." at the start, so later numbers can change without
    // touching this test.
    EXPECT_EQ(out.rfind("kiertola-data 0.", 0), 0u) << out;
    EXPECT_EQ(runTool({"--version", "x"}, out, err), 2);
}

}  // namespace
}  // namespace kiertola::datatool
