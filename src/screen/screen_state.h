#pragma once
// What the screen helpers keep for the whole run: where the three message
// rows of the dialogues are, and the version text of the title line.

#include <string>

namespace kiertola::screen {

// Each dialogue writes its messages on these rows; program control moves
// them as the screens change (5, 7, 18 at the start; 1, 2, 3 over the map).
struct MessageRows {
    int rowA = 5;
    int rowB = 7;
    int rowC = 18;
};

struct TitleLine {
    std::string versionText;  // set at start-up
};

}  // namespace kiertola::screen
