// A small program on the terminal frontend for tty_terminal_check.py, which
// runs it inside tmux, presses keys and reads the screen back. It shows a
// text-mode screen, writes the name of every key it reads on row 8, turns to a
// graphics screen on 'g', and ends as the program does.
// Usage: tty_terminal_check PID_FILE

#include <cstdio>
#include <string>
#include <unistd.h>

#include "frontends/tty/tty_host.h"
#include "platform/cp437.h"
#include "platform/pc.h"
#include "platform/program_end.h"
#include "support/two_colour_screen.h"

namespace {

using namespace kiertola;

struct KeyName {
    std::uint8_t scan;
    const char* name;
};
// Keys that are not listed here are still shown, by number: F11 becomes "scan133".
constexpr KeyName kExtendedNames[] = {
    {platform::scan::F1, "F1"},    {platform::scan::F5, "F5"},          {platform::scan::F10, "F10"},
    {platform::scan::Up, "Up"},    {platform::scan::Down, "Down"},      {platform::scan::PageUp, "PgUp"},
    {platform::scan::PageDown, "PgDn"},
};

// A key without a character takes two reads, a 0 and then its scan code. The second is read here;
// left in the keyboard it would be taken for the next key.
std::string nameOf(char ascii, platform::Keyboard& keyboard) {
    if (ascii == 0) {
        const auto scan = static_cast<std::uint8_t>(keyboard.readKey());
        for (const KeyName& key : kExtendedNames)
            if (key.scan == scan) return key.name;
        return "scan" + std::to_string(scan);
    }
    if (ascii == 27) return "Esc";
    if (ascii == 13) return "Enter";
    if (ascii == 8) return "Backspace";
    return std::string(1, ascii);
}

void textScreen(platform::Pc& pc) {
    auto& video = pc.video;
    video.setTextMode();
    video.setTextColor(14);
    video.setTextBackground(1);
    video.gotoXY(10, 5);
    video.write("Kiertola"_cp);
    // The key names that run writes later on this screen come out in these colours.
    video.setTextColor(7);
    video.setTextBackground(0);
    video.gotoXY(1, 7);
    video.write("Näppäimet:"_cp);
}

void graphicsScreen(platform::Pc& pc) {
    auto& video = pc.video;
    kiertola::testing::openTwoColourScreen(video, 1, 2);
    video.setTextColor(15);
    video.gotoXY(5, 3);
    video.write("KARTTA"_cp);
}

// The loop has no exit of its own: q leaves it through endProgram, whose ProgramEnd main catches.
[[noreturn]] void run(platform::Pc& pc) {
    textScreen(pc);
    std::string keys;
    for (;;) {
        const std::string name = nameOf(pc.keyboard.readKey(), pc.keyboard);
        if (name == "g") {
            graphicsScreen(pc);
            // The g is not added to the list, and the list is not written again until the next
            // key.
            continue;
        }
        if (name == "q") platform::endProgram(0);
        keys += keys.empty() ? name : " " + name;
        // The whole list is written each time from column 1, so it is complete again after a
        // change of screen.
        pc.video.gotoXY(1, 8);
        pc.video.write(keys);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The process number is written before the terminal is opened, so the file is there even if
    // opening fails.
    if (argc > 1) {
        if (std::FILE* file = std::fopen(argv[1], "w")) {
            std::fprintf(file, "%d\n", static_cast<int>(getpid()));
            std::fclose(file);
        }
    }
    auto opened = frontends::tty::TtyHost::open({});
    // open gives either an error message or the host.
    if (auto* message = std::get_if<std::string>(&opened)) {
        std::fprintf(stderr, "tty_terminal_check: %s\n", message->c_str());
        return 3;
    }
    auto host = std::move(std::get<std::unique_ptr<frontends::tty::TtyHost>>(opened));
    // The PC uses the host, which is declared first and so is destroyed last.
    platform::Pc pc(*host);
    host->attach(pc);
    int code = 0;
    try {
        run(pc);
    } catch (const platform::ProgramEnd& end) {
        // Catching the end here lets close run before the program returns its code.
        code = end.code;
    }
    host->close();
    return code;
}
