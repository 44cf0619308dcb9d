#pragma once
// The sound library under SDL (ALSA) writes its own lines to standard error
// when it finds no sound device; the window says so in one line of its own
// ("kiertola: no sound: ..."), so the library is asked to keep quiet.

namespace kiertola::frontends::sdl {

void quietSoundLibrary();

}  // namespace kiertola::frontends::sdl
