#include "frontends/tty/terminal_frame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/cp437.h"

namespace kiertola::frontends::tty {

namespace {

using platform::kCellHeight;
using platform::kCellWidth;
using platform::kGraphicsHeight;
using platform::kGraphicsWidth;
using platform::kTextColumns;
using platform::kTextRows;

constexpr int kGraphicsCellRows = kGraphicsHeight / kCellHeight;  // 30
static_assert(kCellWidth == sizeof(std::uint64_t), "a cell's pixel row is compared as one 64-bit word");

// A maximal stretch of text on one row: first and last are text cells
// (0-based columns); single blanks between text cells belong to it.
struct TextRun {
    int first;
    int last;
};

std::vector<TextRun> textRuns(const std::string& row) {
    std::vector<TextRun> runs;
    int column = 0;
    while (column < kTextColumns) {
        if (row[static_cast<std::size_t>(column)] == ' ') {
            ++column;
            continue;
        }
        TextRun run{column, column};
        while (run.last + 1 < kTextColumns) {
            if (row[static_cast<std::size_t>(run.last + 1)] != ' ') {
                ++run.last;
            } else if (run.last + 2 < kTextColumns && row[static_cast<std::size_t>(run.last + 2)] != ' ') {
                run.last += 2;
            } else {
                break;
            }
        }
        runs.push_back(run);
        column = run.last + 1;
    }
    return runs;
}

class FrameBuilder {
public:
    FrameBuilder(int columns, int rows) {
        frame_.columns = columns;
        frame_.rows = rows;
        frame_.cells.assign(static_cast<std::size_t>(columns * rows), TerminalCell{});
    }
    // Goes on from a frame of the same size; its cursor is placed anew.
    explicit FrameBuilder(TerminalFrame before) : frame_(std::move(before)) { frame_.cursor.reset(); }

    // 1-based; positions off the terminal are cut off.
    void put(int column, int row, const TerminalCell& cell) {
        if (column < 1 || row < 1 || column > frame_.columns || row > frame_.rows) return;
        frame_.cells[static_cast<std::size_t>((row - 1) * frame_.columns + (column - 1))] = cell;
    }
    void setCursor(int column, int row) {
        if (column >= 1 && row >= 1 && column <= frame_.columns && row <= frame_.rows) frame_.cursor = {column, row};
    }
    // Taken member by member: moved whole, GCC 12 takes the empty cursor's
    // bytes for uninitialised.
    TerminalFrame take() {
        TerminalFrame taken;
        taken.columns = frame_.columns;
        taken.rows = frame_.rows;
        taken.cells.swap(frame_.cells);
        taken.cursor.swap(frame_.cursor);
        return taken;
    }

private:
    TerminalFrame frame_;
};

TerminalFrame textModeFrame(const platform::Video& video, int columns, int rows) {
    FrameBuilder frame(columns, rows);
    for (int row = 1; row <= kTextRows; ++row) {
        for (int column = 1; column <= kTextColumns; ++column) {
            const platform::TextCell& cell = video.cell(column, row);
            frame.put(column, row, {platform::unicodeOf(cell.character), cell.foreground, cell.background, cell.blink});
        }
    }
    if (video.lineInput()) frame.setCursor(video.whereX(), video.whereY());
    return frame.take();
}

// How much a colour counts for per pixel: colours rare on the whole screen
// count for more (1 / sqrt of its pixel count). The counts are taken in powers
// of two, so that a few pixels more or less somewhere do not make the whole
// picture be sampled again.
std::array<int, 16> countBitsOf(const std::array<long, 16>& counts) {
    std::array<int, 16> bits{};
    for (std::size_t colour = 0; colour < counts.size(); ++colour)
        while (bits[colour] < 31 && (1L << bits[colour]) <= counts[colour]) ++bits[colour];
    return bits;
}

std::array<double, 16> weightsOf(const std::array<int, 16>& countBits) {
    std::array<double, 16> weights{};
    for (std::size_t colour = 0; colour < countBits.size(); ++colour)
        weights[colour] = countBits[colour] > 0 ? 1.0 / std::sqrt(static_cast<double>(1L << (countBits[colour] - 1))) : 0.0;
    return weights;
}

// The colour of the half-block pixel at 0-based picture column x, half-block row y.
std::uint8_t samplePixel(const std::vector<std::uint8_t>& framebuffer, TerminalLayout layout,
                         const std::array<double, 16>& weights, int x, int y) {
    const int left = x * kCellWidth / layout.columnsPerCell;
    const int right = (x + 1) * kCellWidth / layout.columnsPerCell;
    const int halfCell = kCellHeight / 2;
    const int top = y * halfCell / layout.rowsPerCell;
    const int bottom = (y + 1) * halfCell / layout.rowsPerCell;
    std::array<int, 16> counts{};
    for (int sy = top; sy < bottom; ++sy) {
        const std::uint8_t* line = &framebuffer[static_cast<std::size_t>(sy * kGraphicsWidth)];
        for (int sx = left; sx < right; ++sx) ++counts[line[sx] & 15];
    }
    std::uint8_t best = 0;
    double bestScore = -1.0;
    for (std::size_t colour = 0; colour < counts.size(); ++colour) {
        const double score = counts[colour] * weights[colour];
        if (score > bestScore) {
            bestScore = score;
            best = static_cast<std::uint8_t>(colour);
        }
    }
    return best;
}

TerminalCell halfBlocks(std::uint8_t upper, std::uint8_t lower) {
    if (upper == lower) return {U' ', upper, lower, false};
    return {kUpperHalfBlock, upper, lower, false};
}

}  // namespace

// ---------------------------------------------------------------- the picture

void TerminalPainter::Picture::resize(TerminalLayout newLayout) {
    layout = newLayout;
    columns = kTextColumns * layout.columnsPerCell;
    rows = kGraphicsCellRows * layout.rowsPerCell;
    cells.assign(static_cast<std::size_t>(columns * rows), TerminalCell{});
}

// The terminal cells of one text cell's block from the framebuffer.
void TerminalPainter::sampleTile(int tileColumn, int tileRow) {
    const TerminalLayout layout = picture_.layout;
    for (int blockRow = 0; blockRow < layout.rowsPerCell; ++blockRow) {
        const int row = tileRow * layout.rowsPerCell + blockRow;
        for (int blockColumn = 0; blockColumn < layout.columnsPerCell; ++blockColumn) {
            const int column = tileColumn * layout.columnsPerCell + blockColumn;
            picture_.cells[static_cast<std::size_t>(row * picture_.columns + column)] =
                halfBlocks(samplePixel(shownPixels_, layout, colourWeights_, column, 2 * row),
                           samplePixel(shownPixels_, layout, colourWeights_, column, 2 * row + 1));
        }
    }
}

void TerminalPainter::countTile(int tileColumn, int tileRow, long sign) {
    for (int y = 0; y < kCellHeight; ++y) {
        const std::uint8_t* line =
            &shownPixels_[static_cast<std::size_t>((tileRow * kCellHeight + y) * kGraphicsWidth + tileColumn * kCellWidth)];
        for (int x = 0; x < kCellWidth; ++x) colourCounts_[line[x] & 15] += sign;
    }
}

// Samples again the blocks of the cell areas whose pixels changed since the
// last painting, or everything when the colours' weights or the layout did.
TerminalPainter::ChangedRows TerminalPainter::updatePicture(const platform::Video& video, TerminalLayout layout,
                                                            bool fresh) {
    const std::vector<std::uint8_t>& pixels = video.framebuffer();
    ChangedRows rows{};
    std::vector<std::pair<int, int>> changedTiles;
    if (fresh) {
        picture_.resize(layout);
        shownPixels_ = pixels;
        colourCounts_.fill(0);
        for (const std::uint8_t pixel : pixels) ++colourCounts_[pixel & 15];
    } else {
        for (int tileRow = 0; tileRow < kGraphicsCellRows; ++tileRow) {
            for (int tileColumn = 0; tileColumn < kTextColumns; ++tileColumn) {
                if (video.areaGeneration(tileColumn, tileRow) <= paintedGeneration_) continue;
                // Texts may have changed where the pixels did not: the row is painted again.
                rows[static_cast<std::size_t>(tileRow)] = true;
                const std::size_t first =
                    static_cast<std::size_t>(tileRow * kCellHeight * kGraphicsWidth + tileColumn * kCellWidth);
                bool differs = false;
                for (int y = 0; y < kCellHeight && !differs; ++y) {
                    const std::size_t at = first + static_cast<std::size_t>(y * kGraphicsWidth);
                    differs = std::memcmp(&pixels[at], &shownPixels_[at], kCellWidth) != 0;
                }
                if (!differs) continue;
                countTile(tileColumn, tileRow, -1);
                for (int y = 0; y < kCellHeight; ++y) {
                    const std::size_t at = first + static_cast<std::size_t>(y * kGraphicsWidth);
                    std::memcpy(&shownPixels_[at], &pixels[at], kCellWidth);
                }
                countTile(tileColumn, tileRow, +1);
                changedTiles.emplace_back(tileColumn, tileRow);
            }
        }
    }
    const std::array<int, 16> countBits = countBitsOf(colourCounts_);
    const bool weightsChanged = countBits != countBits_;
    countBits_ = countBits;
    colourWeights_ = weightsOf(countBits);
    if (fresh || weightsChanged) {
        for (int tileRow = 0; tileRow < kGraphicsCellRows; ++tileRow)
            for (int tileColumn = 0; tileColumn < kTextColumns; ++tileColumn) sampleTile(tileColumn, tileRow);
        rows.fill(true);
    } else {
        for (const auto& [tileColumn, tileRow] : changedTiles) sampleTile(tileColumn, tileRow);
    }
    pictureValid_ = true;
    return rows;
}

// ---------------------------------------------------------------- the text over it

namespace {

class GraphicsFrame {
public:
    // Paints the rows of cell areas that changed over the frame painted before.
    GraphicsFrame(const platform::Video& video, TerminalFrame before, const TerminalPainter::Picture& picture)
        : video_(video), layout_(picture.layout), picture_(picture), frame_(std::move(before)),
          text_(video.visibleText()) {}

    TerminalFrame build(const TerminalPainter::ChangedRows& rows) {
        for (int row = 0; row < kGraphicsCellRows; ++row) {
            if (!rows[static_cast<std::size_t>(row)]) continue;
            drawPicture(row);
            if (row >= kTextRows) continue;
            for (const TextRun& run : textRuns(text_[static_cast<std::size_t>(row)])) drawRun(row, run);
        }
        placeCursor();
        return frame_.take();
    }

private:
    // The picture's terminal rows of one row of cell areas.
    void drawPicture(int areaRow) {
        for (int blockRow = 0; blockRow < layout_.rowsPerCell; ++blockRow) {
            const int row = areaRow * layout_.rowsPerCell + blockRow;
            for (int column = 0; column < picture_.columns; ++column)
                frame_.put(column + 1, row + 1, picture_.cells[static_cast<std::size_t>(row * picture_.columns + column)]);
        }
    }

    // The run's characters side by side from its first block, its blocks in
    // the background of the cells they stand for.
    void drawRun(int row, const TextRun& run) {
        const auto& rowText = text_[static_cast<std::size_t>(row)];
        const int firstColumn = run.first * layout_.columnsPerCell;
        const int endColumn = (run.last + 1) * layout_.columnsPerCell;
        const int length = run.last - run.first + 1;
        for (int blockRow = 0; blockRow < layout_.rowsPerCell; ++blockRow) {
            const int terminalRow = row * layout_.rowsPerCell + blockRow + 1;
            for (int column = firstColumn; column < endColumn; ++column) {
                const int offset = column - firstColumn;
                const bool character = blockRow == 0 && offset < length;
                const int cellColumn = character ? run.first + offset : column / layout_.columnsPerCell;
                const platform::Video::CellColours colours = coloursOf(cellColumn, row);
                if (!character) {
                    frame_.put(column + 1, terminalRow, {U' ', colours.background, colours.background, false});
                    continue;
                }
                const auto byte = static_cast<unsigned char>(rowText[static_cast<std::size_t>(cellColumn)]);
                frame_.put(column + 1, terminalRow,
                           {platform::unicodeOf(byte), colours.foreground, colours.background, false});
            }
        }
    }

    // A console character in its colours; a character drawn at a pixel in the
    // colour of its own pixels (the most frequent after the cell's background);
    // a blank in the colour that covers most of the cell. Only the cells of
    // text runs are looked at, so the map costs nothing here.
    platform::Video::CellColours coloursOf(int column, int row) {
        auto& known = colours_[static_cast<std::size_t>(row * kTextColumns + column)];
        if (known) return *known;
        const platform::TextCell& cell = video_.cell(column + 1, row + 1);
        if (cell.character != ' ') {
            known = platform::Video::CellColours{cell.foreground, cell.background};
            return *known;
        }
        std::array<int, 16> counts{};
        const auto& pixels = video_.framebuffer();
        for (int y = 0; y < kCellHeight; ++y) {
            const std::uint8_t* line =
                &pixels[static_cast<std::size_t>((row * kCellHeight + y) * kGraphicsWidth + column * kCellWidth)];
            for (int x = 0; x < kCellWidth; ++x) ++counts[line[x] & 15];
        }
        const auto background = static_cast<std::uint8_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
        counts[background] = 0;
        const auto* most = std::max_element(counts.begin(), counts.end());
        const auto foreground = *most > 0 ? static_cast<std::uint8_t>(most - counts.begin()) : background;
        known = platform::Video::CellColours{foreground, background};
        return *known;
    }

    // The cursor of a typed line follows the typed characters, which a run
    // has moved together.
    void placeCursor() {
        if (!video_.lineInput()) return;
        const int column = video_.whereX() - 1;
        const int row = video_.whereY() - 1;
        int terminalColumn = column * layout_.columnsPerCell;
        for (const TextRun& run : textRuns(text_[static_cast<std::size_t>(row)]))
            if (column >= run.first && column <= run.last + 1) terminalColumn = run.first * layout_.columnsPerCell + (column - run.first);
        frame_.setCursor(terminalColumn + 1, row * layout_.rowsPerCell + 1);
    }

    const platform::Video& video_;
    TerminalLayout layout_;
    const TerminalPainter::Picture& picture_;
    FrameBuilder frame_;
    std::array<std::string, kTextRows> text_;
    std::array<std::optional<platform::Video::CellColours>, kTextColumns * kTextRows> colours_{};
};

}  // namespace

TerminalLayout layoutFor(platform::VideoMode mode, int terminalColumns, int terminalRows) {
    if (mode == platform::VideoMode::Text) return {};
    return {std::max(1, terminalColumns / kTextColumns), std::max(1, terminalRows / kGraphicsCellRows)};
}

const TerminalFrame& TerminalPainter::paint(const platform::Video& video, int terminalColumns, int terminalRows) {
    if (video.mode() == platform::VideoMode::Text) {
        pictureValid_ = false;
        textFrame_ = textModeFrame(video, terminalColumns, terminalRows);
        return textFrame_;
    }
    const TerminalLayout layout = layoutFor(platform::VideoMode::Graphics, terminalColumns, terminalRows);
    const bool fresh = !pictureValid_ || layout.columnsPerCell != picture_.layout.columnsPerCell ||
                       layout.rowsPerCell != picture_.layout.rowsPerCell || terminalColumns != frame_.columns ||
                       terminalRows != frame_.rows;
    const ChangedRows rows = updatePicture(video, layout, fresh);
    TerminalFrame before = fresh ? FrameBuilder(terminalColumns, terminalRows).take() : std::move(frame_);
    frame_ = GraphicsFrame(video, std::move(before), picture_).build(rows);
    paintedGeneration_ = video.generation();
    return frame_;
}

TerminalFrame renderFrame(const platform::Video& video, int terminalColumns, int terminalRows) {
    return TerminalPainter().paint(video, terminalColumns, terminalRows);
}

}  // namespace kiertola::frontends::tty
