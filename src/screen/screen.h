#pragma once
// Screen helpers every subsystem shares: the three message rows of the
// dialogues, the common stop screen of a missing data file and the title line
// of the tracking screen. Their state is screen_state.h's.

#include <string>
#include <string_view>

namespace kiertola {
struct Tracker;
}

namespace kiertola::screen {

// Where the message rows are from now on.
void setMessageRows(Tracker& tracker, int rowA, int rowB, int rowC);
void setMessageRowC(Tracker& tracker, int rowC);

// Each writes 80 blanks at column 1 of its row and leaves the cursor at column
// 1 of that row.
void clearRowA(Tracker& tracker);
void clearRowB(Tracker& tracker);
void clearRowC(Tracker& tracker);
void clearRow(Tracker& tracker, int row);

// The start of every stop screen: back to the 80 x 25 text screen, cleared,
// the bell, and the cursor at (10,12) in light red for the message.
void beginStopScreen(Tracker& tracker);

// The stop screen of a missing or damaged data file, naming the companion
// program that makes it; ends the program with exit code 0.
//   Tiedosto RADAT.SAT puuttuu tai on virheellinen
//            Käytä ohjelmaa RATAPAIV.COM
[[noreturn]] void stopMissingFile(Tracker& tracker, std::string_view fileName, std::string_view toolName);

// The stop screen of a data file holding a value that no station can have,
// with a line naming the record, the field, the value and what it may be;
// ends the program with exit code 0.
//   Tiedosto ASETUS.DTA on virheellinen
//            tietue 0, clockOffsetHours = -16640, sallittu -14 .. 14
//            Käytä ohjelmaa ASTUS.EXE
[[noreturn]] void stopBadValue(Tracker& tracker, std::string_view fileName, std::string_view detail,
                               std::string_view toolName);

// Waits for one key and takes all of it, so that a function key pressed at a
// page or a question counts once: the character upper-cased (a to z only, as
// the answers K and E are compared), or 0 for an extended key (its scan code
// is never taken for a letter: Left is 75, "K").
char readAnswerKey(Tracker& tracker);

// The part of a text written from `column` that its row holds, so that no
// text runs on into the next row (a value of a damaged file can be 39
// digits long).
std::string_view withinRow(int column, std::string_view cp437);

// A text taken from a data file or the directory (a satellite's or a
// station's name, a file name) as the screen shows it: the bytes the console
// would act on (platform::isConsoleControl) show as blanks, so that a name
// holding a line feed stays on its row and in its column.
std::string shownText(std::string_view cp437);

// The version the title line shows.
void setVersionText(Tracker& tracker, std::string_view version);

// "TEST" at (48,13) in test mode, then " KIERTOLA VIRTA " and the version at
// (53,13), in the current text colour.
void showTitleLine(Tracker& tracker, bool testMode);

}  // namespace kiertola::screen
