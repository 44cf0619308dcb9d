/*
 * Forwards tones to the host and remembers the last one for frequency().
 */
#include "platform/speaker.h"

#include "platform/host.h"

namespace kiertola::platform {

void Speaker::sound(int hertz) {
    hertz_ = hertz;
    host_.sound(hertz);
}

void Speaker::noSound() {
    hertz_ = 0;
    host_.noSound();
}

}  // namespace kiertola::platform
