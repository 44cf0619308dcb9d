/*
 * Reads satellite pairs back from files written by a test helper, singly by record number and as a
 * list of 26. A pair is complete when both names are filled in, and failures come back as a
 * FileFault in the result.
 */
#include "data/pair_file.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/data_files.h"
#include "support/fixtures.h"

namespace kiertola::data {
namespace {

using testing::TempDirectory;

TEST(PairFile, RecordsAreReadByNumberAndAShortOrMissingFileSaysWhy) {
    TempDirectory dir;
    platform::Files files(dir.path());
    EXPECT_EQ(readPairRecord(files, 3).error().fault, FileFault::Missing);

    testing::writePairFile(dir, {{3, {3, "SAUDISAT-1C13", "AO-85"}}, {17, {17, "AO-7", ""}}});
    const auto pair = readPairRecord(files, 3);
    ASSERT_FALSE(pair.isError());
    EXPECT_EQ(pair->number, 3);
    EXPECT_EQ(pair->firstName, "SAUDISAT-1C13");
    EXPECT_EQ(pair->secondName, "AO-85");
    EXPECT_TRUE(pair->complete());
    const auto list = readPairList(files);
    ASSERT_FALSE(list.isError());
    ASSERT_EQ(list->size(), 26u);
    EXPECT_FALSE((*list)[17].complete());  // one name only
    EXPECT_FALSE((*list)[0].complete());

    // Ten records are numbered 0 to 9, so 9 can still be read and 10 cannot. The list fails as a
    // whole instead of returning the ten it could read.
    testing::writePairFile(dir, {{3, {3, "A", "B"}}}, 10);
    EXPECT_FALSE(readPairRecord(files, 9).isError());
    EXPECT_EQ(readPairRecord(files, 10).error().fault, FileFault::TooShort);
    EXPECT_EQ(readPairList(files).error().fault, FileFault::TooShort);
}

}  // namespace
}  // namespace kiertola::data
