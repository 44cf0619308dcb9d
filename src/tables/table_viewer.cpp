#include "tables/table_viewer.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "data/counted_string.h"
#include "data/numbers.h"
#include "platform/colours.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/program_end.h"
#include "screen/screen.h"
#include "tables/table_file.h"
#include "tables/table_list.h"
#include "tables/table_paging.h"
#include "tracker/tracker.h"

namespace kiertola::tables {

namespace {

using platform::kLightCyan;
using platform::kLightRed;
using platform::kYellow;
constexpr char kEscape = 27;
constexpr char kDownArrow = 25, kUpArrow = 24;
constexpr int kNoTablePauseMilliseconds = 4000;
constexpr int kFirstPageRow = 2;
constexpr int kLastRow = 25;
constexpr int kAgainColumn = 29;
// Wider than the 21 characters of the question, so what stood on the row just after it is blanked
// too.
constexpr int kAgainBlanks = 30;

struct Today {
    int day = 1;
    int month = 1;
};

// A table's days are UTC days, as its times are (the tool writes them so),
// and so are the dates of the tracking screen: the page opens at the UTC
// date of the PC clock, its local date and hour less the configuration's
// clock offset. At 01:00 local time two hours east of Greenwich that is
// still yesterday, whose last passes are still to come.
Today utcToday(const platform::LocalTime& now, int clockOffsetHours) {
    using namespace std::chrono;
    const sys_days localDate = year_month_day{year{now.year}, month{static_cast<unsigned>(now.month)},
                                              day{static_cast<unsigned>(now.day)}};
    const int utcHour = now.hour - clockOffsetHours;
    const int dayShift = utcHour >= 0 ? utcHour / 24 : -((23 - utcHour) / 24);
    const year_month_day utc{localDate + days{dayShift}};
    return {static_cast<int>(static_cast<unsigned>(utc.day())), static_cast<int>(static_cast<unsigned>(utc.month()))};
}

void writeAt(Tracker& tracker, int column, int row, std::string_view text) {
    tracker.pc.video.gotoXY(column, row);
    tracker.pc.video.write(text);
}

// The whole key, so that the scan code of a function key is never read as a
// key of its own.
platform::Key readWholeKey(Tracker& tracker) {
    auto& keyboard = tracker.pc.keyboard;
    const auto ascii = static_cast<std::uint8_t>(keyboard.readKey());
    if (ascii != 0) return {ascii, 0};
    return {0, static_cast<std::uint8_t>(keyboard.readKey())};
}

// A page length LOCSATS.DTA cannot mean is told on row 1, above the list,
// and the default taken.
int pageLength(Tracker& tracker) {
    const auto length = readTablePageLength(tracker.pc.files);
    if (length.isError()) {
        if (length.error().fault == data::FileFault::TooShort)
            runtimeError(tracker, platform::kDiskReadError, length.error().fileName);
        return kDefaultPageLength;
    }
    if (length->fault) {
        auto& video = tracker.pc.video;
        video.setTextColor(kLightRed);
        writeAt(tracker, 1, 1, screen::withinRow(1, *length->fault));
        video.setTextColor(kYellow);
    }
    return length->lines;
}

void showNoTables(Tracker& tracker) {
    auto& video = tracker.pc.video;
    video.gotoXY(10, 2);
    video.write('\a');
    video.writeLine("Ei Seurantatiedostoja *.LOC");
    video.writeLine();
    video.write(std::string(9, ' ') + "Laadi ohjelmalla LISTAAJA.EXE");
    video.gotoXY(1, 1);
    // The notice stays for four seconds without waiting for a key, and browseTables then returns.
    tracker.pc.clock.delay(kNoTablePauseMilliseconds);
}

void showList(Tracker& tracker, const TableList& list) {
    auto& video = tracker.pc.video;
    video.setTextColor(kYellow);
    writeAt(tracker, 1, 2, "Hakemistossa ovat seuraavat paikannustiedostot:");
    if (list.found > list.entries.size()) {
        video.setTextColor(kLightRed);
        writeAt(tracker, 1, 3,
                "Taulukoita on " + data::formatInteger(static_cast<long>(list.found), 1) + ", luettelossa " +
                    data::formatInteger(static_cast<long>(list.entries.size()), 1) + std::string(" ensimmäistä"_cp));
    }
    for (std::size_t n = 1; n <= list.entries.size(); ++n) {
        const EntryTexts texts = entryTexts(n, list.entries[n - 1]);
        video.setTextColor(kLightCyan);
        writeAt(tracker, entryColumn(n), entryRow(n), screen::shownText(texts.numberAndName));
        video.setTextColor(kYellow);
        video.write(texts.date);
    }
}

// The number of the table to read, 0 to go back; asked again until it is a
// whole number from 0 to the number of entries.
std::size_t askTableNumber(Tracker& tracker, std::size_t entries) {
    auto& video = tracker.pc.video;
    // Follows the height of the list: 7 entries fill rows 4 to 6, row is 4 + 7 / 3 = 6, and the
    // help starts on row 8. The full 50 entries end on row 20 and the question is then on row 24.
    const int row = 4 + static_cast<int>(entries / 3);
    for (;;) {
        // The lower row is cleared first because clearRow leaves the cursor on the row it cleared,
        // and the help text must start on the upper one.
        screen::clearRow(tracker, row + 3);
        screen::clearRow(tracker, row + 2);
        video.writeLine("Paluu seurantaan antamalla 0.  Lukemisen lopetus painikkeella <Esc>");
        video.write("Selaa taulukkoa painikkeilla <PgDn>, <PgUp> tai nuolinpainikkeilla ");
        video.write(kDownArrow);
        video.write(' ');
        video.write(kUpArrow);
        video.writeLine();
        video.write("Anna luettavan tiedoston No tai 0 ");
        // An answer refused before does not show through.
        video.clearToEndOfLine();
        const std::optional<int> number = platform::readIntegerLine(tracker.pc.keyboard, video);
        // An answer that is no number, negative or above the last entry goes round again. 0 is
        // accepted and means back, so the caller subtracts 1 only after testing for it.
        if (number && *number >= 0 && static_cast<std::size_t>(*number) <= entries)
            return static_cast<std::size_t>(*number);
    }
}

void showPage(Tracker& tracker, const std::vector<std::uint8_t>& table, const TableScan& scan, const PageWindow& window,
              int length) {
    auto& video = tracker.pc.video;
    video.setTextColor(kLightCyan);
    video.gotoXY(1, 1);
    video.clearToEndOfLine();
    // shownLine replaces bytes one for one, so cutting its result to 80 characters also cuts it to
    // 80 columns.
    video.write(data::cutTo(shownLine(scan.headerLine), kTableLineLength));
    video.setTextColor(kYellow);
    int row = kFirstPageRow;
    for (const std::string& line : pageLines(table, window.firstLine, length, window.lastRead)) {
        // A window spans up to length + 1 lines, as both its ends count. With a length of 24 that
        // can be 25 lines for the 24 rows from 2 to 25, and the surplus is dropped.
        if (row > kLastRow) break;
        video.gotoXY(1, row);
        video.clearToEndOfLine();
        // The last column of the last row would scroll the screen.
        video.write(data::cutTo(shownLine(line), row == kLastRow ? kTableLineLength - 1 : kTableLineLength));
        ++row;
    }
}

// Pages until Esc or another key; the screen is clear at the end.
void readTable(Tracker& tracker, const std::vector<std::uint8_t>& table, const TableScan& scan, int length) {
    auto& video = tracker.pc.video;
    PageWindow window{*scan.todayLine - 1, scan.lineCount};
    for (;;) {
        showPage(tracker, table, scan, window, length);
        const platform::Key key = readWholeKey(tracker);
        if (key.ascii == kEscape) break;
        // The scan code counts only for an extended key; an ordinary character is never looked up
        // as a paging key.
        const std::optional<PageKey> paging = key.extended() ? pagingKeyOf(key.scan) : std::nullopt;
        if (!paging) {
            // After a key that does not page, the page stays up until one more key is pressed; Esc
            // above leaves at once.
            readWholeKey(tracker);
            break;
        }
        window = movePage(window, *paging, scan.lineCount, length);
    }
    video.clearScreen();
}

void showNoTableForToday(Tracker& tracker, const Today& today) {
    writeAt(tracker, 10, 2,
            "Ei taulukkoa " + data::formatInteger(today.day, 1) + "." + data::formatInteger(today.month, 1) + ".");
    tracker.pc.video.gotoXY(1, 1);
    readWholeKey(tracker);
    tracker.pc.video.clearScreen();
}

void readChosenTable(Tracker& tracker, const TableEntry& entry, const Today& today, int length) {
    auto table = tracker.pc.files.read(entry.name);
    // The table is dereferenced below without another test, so this relies on runtimeError not
    // returning.
    if (!table) runtimeError(tracker, platform::kDiskReadError);
    tracker.pc.video.clearScreen();
    const TableScan scan = scanTable(*table, today.day, today.month);
    if (scan.todayLine)
        readTable(tracker, *table, scan, length);
    else
        showNoTableForToday(tracker, today);
}

bool readAgain(Tracker& tracker) {
    char answer = 0;
    // readAnswerKey gives capitals, and 0 for an extended key, so k and e work in either case and
    // other keys bring the question again.
    while (answer != 'K' && answer != 'E') {
        writeAt(tracker, kAgainColumn, 2, std::string(kAgainBlanks, ' '));
        writeAt(tracker, kAgainColumn, 2, "Uusi lukeminen k/e ? ");
        answer = screen::readAnswerKey(tracker);
    }
    tracker.pc.video.clearScreen();
    return answer == 'K';
}

}  // namespace

void browseTables(Tracker& tracker) {
    auto& video = tracker.pc.video;
    video.clearScreen();
    video.setTextColor(kYellow);
    video.gotoXY(1, 1);
    const platform::LocalTime now = tracker.pc.clock.now();
    const Today today = utcToday(now, tracker.config.clockOffsetHours);
    do {
        const int length = pageLength(tracker);
        const TableListing listing = listTables(tracker.pc.files);
        if (listing.unreadable) runtimeError(tracker, platform::kFileNotFound);
        if (listing.list.entries.empty()) {
            showNoTables(tracker);
            return;
        }
        showList(tracker, listing.list);
        const std::size_t chosen = askTableNumber(tracker, listing.list.entries.size());
        if (chosen == 0) return;
        readChosenTable(tracker, listing.list.entries[chosen - 1], today, length);
    } while (readAgain(tracker));
}

}  // namespace kiertola::tables
