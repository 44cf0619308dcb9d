/*
 * Installs an empty process-wide error handler in ALSA, so the library's messages are discarded.
 */
#include "frontends/sdl/sound_library.h"

#include <alsa/asoundlib.h>

namespace kiertola::frontends::sdl {

namespace {

void ignore(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void quietSoundLibrary() { snd_lib_error_set_handler(ignore); }

}  // namespace kiertola::frontends::sdl
