// File names made from names: whatever a damaged record's name holds, the
// file name made from it names one plain file of the data directory.

#include "data/file_names.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"

namespace kiertola::data {
namespace {

using namespace std::string_literals;

TEST(FileNames, PathSeparatorsAndControlBytesBecomeUnderscores) {
    const struct {
        std::string name, ending, fileName;
    } cases[] = {
        {"ISS", ".NXT", "ISS.NXT"},
        {"XY-10/11", ".NXT", "XY-10_11.NXT"},
        {"XY-10/11", "com.dta", "XY-10_11com.dta"},
        {"..\\X", ".NXT", ".._X.NXT"},
        {"SO\n50", ".NXT", "SO_50.NXT"},
        {"A\rB\aC\bD\tE", ".LOC", "A_B_C_D_E.LOC"},
        {"N\0L"s, ".NXT", "N_L.NXT"},
        {"\x01\x1F\x7F", ".NXT", "___.NXT"},
        // Every other byte stays: blanks, punctuation, code page 437's letters
        // (0x99 is Ö) and its arrows' neighbours above 127.
        {"RS-44 & B*?", ".NXT", "RS-44 & B*?.NXT"},
        {"\x99-1 \x80\xFF", "com.dta", "\x99-1 \x80\xFF" "com.dta"},
    };
    for (const auto& c : cases) {
        const std::string made = fileNameFor(c.name, c.ending);
        EXPECT_EQ(made, c.fileName) << c.name;
        EXPECT_TRUE(platform::Files::isPlainName(made)) << c.name;
    }
}

}  // namespace
}  // namespace kiertola::data
