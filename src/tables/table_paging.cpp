/*
 * Maps scan codes to paging keys and computes the next window from the old one, touching neither
 * screen nor file.
 */
#include "tables/table_paging.h"

#include <algorithm>

namespace kiertola::tables {

std::optional<PageKey> pagingKeyOf(std::uint8_t scanCode) {
    for (const PagingKey& paging : kPagingKeys)
        if (paging.scanCode == scanCode) return paging.key;
    return std::nullopt;
}

PageWindow movePage(PageWindow window, PageKey key, int lineCount, int pageLength) {
    int& first = window.firstLine;
    int& lastRead = window.lastRead;
    switch (key) {
    case PageKey::Down:
        first = std::min(first + 1, lineCount - pageLength);
        lastRead = first + pageLength;
        break;
    case PageKey::Up:
        first -= 1;
        lastRead = std::max(first + pageLength, pageLength);
        break;
    case PageKey::PageDown:
        // With 100 lines, a page length of 22 and first at 70, first becomes 91, lastRead is held
        // at 99 and first falls back to 77.
        first += pageLength - 1;
        lastRead = std::min(first + pageLength, lineCount - 1);
        first = lastRead - pageLength;
        break;
    case PageKey::PageUp:
        first = std::max(first - pageLength + 1, 1);
        lastRead = first + pageLength;
        break;
    }
    return window;
}

}  // namespace kiertola::tables
