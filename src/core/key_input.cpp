/*
 * Turns one key press into a single comparable character, reading the second byte that an extended
 * key sends after a zero.
 */
#include "core/key_input.h"

#include "tracker/tracker.h"

namespace kiertola::core {

char readAnswerKey(Tracker& tracker) {
    auto& keyboard = tracker.pc.keyboard;
    const char key = keyboard.readKey();
    if (key == 0) {
        keyboard.readKey();  // the scan code
        return 0;
    }
    if (key >= 'a' && key <= 'z') return static_cast<char>(key - 'a' + 'A');
    return key;
}

}  // namespace kiertola::core
