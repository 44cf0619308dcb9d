#include "frontends/tty/terminal_frame.h"

#include <algorithm>
#include <array>
#include <cmath>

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

    // 1-based; positions off the terminal are cut off.
    void put(int column, int row, const TerminalCell& cell) {
        if (column < 1 || row < 1 || column > frame_.columns || row > frame_.rows) return;
        frame_.cells[static_cast<std::size_t>((row - 1) * frame_.columns + (column - 1))] = cell;
    }
    void setCursor(int column, int row) {
        if (column >= 1 && row >= 1 && column <= frame_.columns && row <= frame_.rows) frame_.cursor = {column, row};
    }
    TerminalFrame take() { return std::move(frame_); }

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

// Picks the colour of each half-block pixel from the framebuffer.
class PixelSampler {
public:
    PixelSampler(const std::vector<std::uint8_t>& framebuffer, TerminalLayout layout)
        : framebuffer_(framebuffer), layout_(layout) {
        std::array<long, 16> counts{};
        for (const std::uint8_t pixel : framebuffer) ++counts[pixel & 15];
        for (std::size_t colour = 0; colour < counts.size(); ++colour)
            weights_[colour] = counts[colour] > 0 ? 1.0 / std::sqrt(static_cast<double>(counts[colour])) : 0.0;
    }

    // The pixel at 0-based picture column x, half-block row y.
    std::uint8_t at(int x, int y) const {
        const int left = x * kCellWidth / layout_.columnsPerCell;
        const int right = (x + 1) * kCellWidth / layout_.columnsPerCell;
        const int halfCell = kCellHeight / 2;
        const int top = y * halfCell / layout_.rowsPerCell;
        const int bottom = (y + 1) * halfCell / layout_.rowsPerCell;
        std::array<int, 16> counts{};
        for (int sy = top; sy < bottom && sy < kGraphicsHeight; ++sy)
            for (int sx = left; sx < right && sx < kGraphicsWidth; ++sx)
                ++counts[framebuffer_[static_cast<std::size_t>(sy * kGraphicsWidth + sx)] & 15];
        std::uint8_t best = 0;
        double bestScore = -1.0;
        for (std::size_t colour = 0; colour < counts.size(); ++colour) {
            const double score = counts[colour] * weights_[colour];
            if (score > bestScore) {
                bestScore = score;
                best = static_cast<std::uint8_t>(colour);
            }
        }
        return best;
    }

private:
    const std::vector<std::uint8_t>& framebuffer_;
    TerminalLayout layout_;
    std::array<double, 16> weights_{};
};

TerminalCell halfBlocks(std::uint8_t upper, std::uint8_t lower) {
    if (upper == lower) return {U' ', upper, lower, false};
    return {kUpperHalfBlock, upper, lower, false};
}

class GraphicsFrame {
public:
    GraphicsFrame(const platform::Video& video, int columns, int rows)
        : video_(video), layout_(layoutFor(platform::VideoMode::Graphics, columns, rows)), frame_(columns, rows),
          text_(video.visibleText()), colours_(video.visibleColours()) {}

    TerminalFrame build() {
        drawPicture();
        for (int row = 0; row < kTextRows; ++row)
            for (const TextRun& run : textRuns(text_[static_cast<std::size_t>(row)])) drawRun(row, run);
        placeCursor();
        return frame_.take();
    }

private:
    void drawPicture() {
        const PixelSampler sampler(video_.framebuffer(), layout_);
        const int pictureColumns = kTextColumns * layout_.columnsPerCell;
        const int pictureRows = kGraphicsCellRows * layout_.rowsPerCell;
        for (int row = 0; row < pictureRows; ++row)
            for (int column = 0; column < pictureColumns; ++column)
                frame_.put(column + 1, row + 1, halfBlocks(sampler.at(column, 2 * row), sampler.at(column, 2 * row + 1)));
    }

    // The run's characters side by side from its first block, its blocks in
    // the background of the cells they stand for.
    void drawRun(int row, const TextRun& run) {
        const auto& rowText = text_[static_cast<std::size_t>(row)];
        const auto& rowColours = colours_[static_cast<std::size_t>(row)];
        const int firstColumn = run.first * layout_.columnsPerCell;
        const int endColumn = (run.last + 1) * layout_.columnsPerCell;
        const int length = run.last - run.first + 1;
        for (int blockRow = 0; blockRow < layout_.rowsPerCell; ++blockRow) {
            const int terminalRow = row * layout_.rowsPerCell + blockRow + 1;
            for (int column = firstColumn; column < endColumn; ++column) {
                const int offset = column - firstColumn;
                const bool character = blockRow == 0 && offset < length;
                const int cellColumn = character ? run.first + offset : column / layout_.columnsPerCell;
                const auto& colours = rowColours[static_cast<std::size_t>(cellColumn)];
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
    FrameBuilder frame_;
    std::array<std::string, kTextRows> text_;
    std::array<std::array<platform::Video::CellColours, kTextColumns>, kTextRows> colours_;
};

}  // namespace

TerminalLayout layoutFor(platform::VideoMode mode, int terminalColumns, int terminalRows) {
    if (mode == platform::VideoMode::Text) return {};
    return {std::max(1, terminalColumns / kTextColumns), std::max(1, terminalRows / kGraphicsCellRows)};
}

TerminalFrame renderFrame(const platform::Video& video, int terminalColumns, int terminalRows) {
    if (video.mode() == platform::VideoMode::Text) return textModeFrame(video, terminalColumns, terminalRows);
    return GraphicsFrame(video, terminalColumns, terminalRows).build();
}

}  // namespace kiertola::frontends::tty
