/*
 * Checks how the tool's arguments become an Invocation and how failures reach the caller.
 * parseCommandLine does the reading and throws CommandLineError on a mistake; runKiertolaData
 * turns that into exit code 2 with the usage text, and an input that cannot be read into exit code
 * 1 with the system's reason. Output goes to streams the tests pass in, so both code and text can
 * be compared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "kiertola-data/command_line.h"
#include "kiertola-data/commands.h"
#include "support/fixtures.h"

namespace kiertola::datatool {
namespace {

Invocation parsed(std::vector<std::string> arguments) { return parseCommandLine(arguments); }

TEST(CommandLine, OptionsAreTakenInBothForms) {
    // A rename is split at its last "=", since a set's name may hold one: "A=B=C" renames the set
    // "A=B" to "C". In the form --name=A=B=C the first "=" ends the option's name. Options that
    // may be repeated keep the order they were given in.
    const Invocation tle = parsed({"tle", "sets.tle", "--name", "RS-44 & BREEZE-KM R/B=RS-44", "--name=A=B=C", "--keep",
                                   "SO-50", "--keep=AO-7", "-o", "out"});
    EXPECT_EQ(tle.command, Command::Tle);
    EXPECT_EQ(tle.input, "sets.tle");
    EXPECT_EQ(tle.output, "out");
    ASSERT_EQ(tle.renames.size(), 2u);
    EXPECT_EQ(tle.renames[0].set, "RS-44 & BREEZE-KM R/B");
    EXPECT_EQ(tle.renames[0].newName, "RS-44");
    EXPECT_EQ(tle.renames[1].set, "A=B");
    EXPECT_EQ(tle.renames[1].newName, "C");
    EXPECT_EQ(tle.keep, (std::vector<std::string>{"SO-50", "AO-7"}));

    const Invocation build = parsed({"build", "asetus.toml", "--set", "clockOffsetHours=-2", "--output=x"});
    ASSERT_EQ(build.settings.size(), 1u);
    EXPECT_EQ(build.settings[0].field, "clockOffsetHours");
    EXPECT_EQ(build.settings[0].value, "-2");
    EXPECT_EQ(build.output, "x");
    EXPECT_EQ(parsed({"dump", "f.bin", "--as", "RADAT.SAT"}).dumpAs, "RADAT.SAT");
    EXPECT_EQ(parsed({"map"}).command, Command::Map);
    EXPECT_EQ(parsed({}).command, Command::Help);
    // --help wins over the command before it, and the input that build was not given is not asked
    // for.
    EXPECT_EQ(parsed({"build", "--help"}).command, Command::Help);
}

TEST(CommandLine, MistakesAreRefusedWithExitCode2) {
    // Among these are an option that belongs to another command (--as with tle), a rename without
    // "=", one with an empty set name, and an output given twice, where taking either would be a
    // guess.
    const std::vector<std::vector<std::string>> mistakes = {
        {"import", "x"},
        {"tle"},
        {"tle", "a", "b"},
        {"tle", "a", "--as", "X"},
        {"tle", "a", "--name"},
        {"tle", "a", "--name", "SO-50"},
        {"tle", "a", "--name", "=X"},
        {"build", "a", "--set", "field"},
        {"map", "extra"},
        {"dump", "a", "-o", "x", "-o", "y"},
    };
    // Each mistake is tried at both levels, as the parser's exception and as the exit code and
    // usage text the user gets.
    for (const auto& arguments : mistakes) {
        EXPECT_THROW(parseCommandLine(arguments), CommandLineError) << arguments[0];
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(runKiertolaData(arguments, out, err), 2);
        EXPECT_NE(err.str().find("kiertola-data tle FILE"), std::string::npos);
    }
}

// An input that cannot be read is named with the system's reason, and
// nothing is written.
TEST(Commands, AnInputThatCannotBeReadIsNamedWithTheReason) {
    kiertola::testing::TempDirectory dir;
    // On Linux a directory can be opened for reading and fails at the first read, so its reason
    // comes from a later step than that of the missing file.
    std::filesystem::create_directory(dir / "folder.tle");
    const std::string missing = (dir / "missing.tle").string();
    const std::string folder = (dir / "folder.tle").string();
    const std::string output = (dir / "RADAT.SAT").string();
    const struct {
        std::vector<std::string> arguments;
        std::string told;
    } cases[] = {
        {{"tle", missing, "-o", output}, "kiertola-data: cannot read " + missing + ": No such file or directory\n"},
        {{"tle", folder, "-o", output}, "kiertola-data: cannot read " + folder + ": Is a directory\n"},
        {{"dump", missing}, "kiertola-data: cannot read " + missing + ": No such file or directory\n"},
        {{"build", missing, "-o", output}, "kiertola-data: cannot read " + missing + ": No such file or directory\n"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(runKiertolaData(c.arguments, out, err), 1) << c.arguments[0];
        // The whole text is compared: a failed read brings its one line and no usage text.
        EXPECT_EQ(err.str(), c.told);
        // The output path is the same in all cases, so a file left by one of them would show.
        EXPECT_FALSE(std::filesystem::exists(output));
    }
}

}  // namespace
}  // namespace kiertola::datatool
