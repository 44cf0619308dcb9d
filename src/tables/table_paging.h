#pragma once
// Paging through a pass table: the keys and what each does to the window of
// lines shown.

#include <array>
#include <cstdint>
#include <optional>

#include "platform/keyboard.h"

namespace kiertola::tables {

// firstLine: the first line of the window (it may fall to 0 or below, and
// the page then shows fewer lines); lastRead: the last line read for it.
struct PageWindow {
    int firstLine = 1;
    int lastRead = 0;
};

enum class PageKey { Down, Up, PageDown, PageUp };

struct PagingKey {
    std::uint8_t scanCode;
    PageKey key;
};
inline constexpr std::array<PagingKey, 4> kPagingKeys = {{
    {platform::scan::Down, PageKey::Down},
    {platform::scan::Up, PageKey::Up},
    {platform::scan::PageDown, PageKey::PageDown},
    {platform::scan::PageUp, PageKey::PageUp},
}};

std::optional<PageKey> pagingKeyOf(std::uint8_t scanCode);

// Down: one line on, not beyond lineCount - pageLength. Up: one line back,
// with no lower limit. PgDn: a page on, the page ending at line lineCount - 1
// at most. PgUp: a page back, line 1 at least.
PageWindow movePage(PageWindow window, PageKey key, int lineCount, int pageLength);

}  // namespace kiertola::tables
