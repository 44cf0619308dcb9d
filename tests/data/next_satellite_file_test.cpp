/*
 * Checks how a satellite's name becomes a .NXT file name, and how replaceNextSatelliteFile clears
 * a directory's earlier .NXT files and leaves one empty file for the satellite given. The
 * directory tests fill a TempDirectory, hand its path to platform::Files, make the call and
 * compare the whole listing, so a file wrongly kept shows as well as one wrongly removed. What
 * could not be removed is told in leftInPlace, and created tells whether the new file was made.
 */
#include "data/next_satellite_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/fixtures.h"

namespace kiertola::data {
namespace {

using testing::TempDirectory;

// A directory is walked in no fixed order, so the names are sorted before they are compared. The
// walk does not go down: X.NXT is listed, X.NXT/INSIDE.NXT is not.
std::vector<std::string> entries(const TempDirectory& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(NextSatelliteFile, TheNameIsTheSatellitesWithEverySlashMadeAnUnderscore) {
    EXPECT_EQ(nextSatelliteFileName("ISS"), "ISS.NXT");
    EXPECT_EQ(nextSatelliteFileName("XY-10/11"), "XY-10_11.NXT");
    EXPECT_EQ(nextSatelliteFileName("A/B/C"), "A_B_C.NXT");
}

TEST(NextSatelliteFile, OlderFilesGoAndTheNewOneIsEmpty) {
    TempDirectory dir;
    dir.writeText("XY-13.NXT", "");
    dir.writeText("A.NXT", "");
    dir.writeText("b.nxt", "");
    dir.writeText("xy-10_11.nxt", "");  // the same name in another case is another entry
    dir.writeText("RADAT.SAT", "kept");
    platform::Files files(dir.path());
    const NextSatelliteOutcome outcome = replaceNextSatelliteFile(files, "XY-10/11");
    EXPECT_TRUE(outcome.created);
    EXPECT_TRUE(outcome.leftInPlace.empty());
    EXPECT_EQ(outcome.fileName, "XY-10_11.NXT");
    EXPECT_EQ(entries(dir), (std::vector<std::string>{"RADAT.SAT", "XY-10_11.NXT"}));

    // Tracked again after its next search: still one file, empty.
    std::filesystem::resize_file(dir / "XY-10_11.NXT", 5);
    EXPECT_TRUE(replaceNextSatelliteFile(files, "XY-10/11").created);
    EXPECT_EQ(entries(dir), (std::vector<std::string>{"RADAT.SAT", "XY-10_11.NXT"}));
    // The listing would look the same had the five bytes stayed; the size tells that the file was
    // emptied too.
    EXPECT_EQ(std::filesystem::file_size(dir / "XY-10_11.NXT"), 0u);
}

TEST(NextSatelliteFile, ADirectoryAndAReadOnlyFileStayAndAreNamedAndLinksGoAsFiles) {
    TempDirectory dir;
    std::filesystem::create_directory(dir / "X.NXT");
    dir.writeText("X.NXT/INSIDE.NXT", "");
    dir.writeText("TARGET", "kept");
    std::filesystem::create_symlink(dir / "TARGET", dir / "LINK.NXT");
    std::filesystem::create_symlink(dir / "MISSING", dir / "DANGLING.NXT");
    // Writing through this link would empty TARGET, so the link has to go before a regular file
    // takes its name.
    std::filesystem::create_symlink(dir / "TARGET", dir / "ISS.NXT");  // the new file's own name
    dir.writeText("OLD.NXT", "");
    // On POSIX, removing a file asks for write permission on its directory, not on the file.
    // OLD.NXT staying is therefore the code's own rule about read-only files, not a refusal by the
    // system.
    chmod((dir / "OLD.NXT").c_str(), 0444);
    platform::Files files(dir.path());
    const NextSatelliteOutcome outcome = replaceNextSatelliteFile(files, "ISS");
    EXPECT_TRUE(outcome.created);
    EXPECT_EQ(outcome.leftInPlace, (std::vector<std::string>{"OLD.NXT", "X.NXT"}));
    EXPECT_TRUE(dir.exists("X.NXT/INSIDE.NXT"));
    EXPECT_EQ(dir.readText("TARGET"), "kept");
    EXPECT_EQ(entries(dir), (std::vector<std::string>{"ISS.NXT", "OLD.NXT", "TARGET", "X.NXT"}));
    EXPECT_EQ(files.entryKind("ISS.NXT"), platform::EntryKind::RegularFile);
    EXPECT_EQ(std::filesystem::file_size(dir / "ISS.NXT"), 0u);
}

TEST(NextSatelliteFile, ADirectoryOfTheNewFilesNameLeavesItUnmade) {
    TempDirectory dir;
    std::filesystem::create_directory(dir / "ISS.NXT");
    dir.writeText("SO-50.NXT", "");
    platform::Files files(dir.path());
    const NextSatelliteOutcome outcome = replaceNextSatelliteFile(files, "ISS");
    EXPECT_FALSE(outcome.created);
    // SO-50.NXT is still removed, though no new file can follow it.
    EXPECT_EQ(outcome.leftInPlace, (std::vector<std::string>{"ISS.NXT"}));
    EXPECT_EQ(entries(dir), (std::vector<std::string>{"ISS.NXT"}));
}

}  // namespace
}  // namespace kiertola::data
