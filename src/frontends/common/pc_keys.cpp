/*
 * Turns one CP437 character into a key; characters other than the four tested here get scan code
 * 0.
 */
#include "frontends/common/pc_keys.h"

namespace kiertola::frontends {

namespace scan = platform::scan;

platform::Key keyForCharacter(unsigned char cp437) {
    if (cp437 == 13) return {13, scan::Enter};
    if (cp437 == 8) return {8, scan::Backspace};
    if (cp437 == 27) return {27, scan::Escape};
    if (cp437 == ' ') return {32, scan::Space};
    return {cp437, 0};
}

}  // namespace kiertola::frontends
