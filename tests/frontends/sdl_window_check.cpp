// Runs the window frontend on a real (virtual) display: draws known colours
// and text through the PC, lets the frontend present them, and checks the
// window's picture, the keys that come through the window's event queue, the
// blinking, a resize, and that closing the window ends the program with code 0.
// Usage: sdl_window_check OUTPUT_DIRECTORY (pictures of failed checks go there).

#include <cstdio>
#include <string>

#include "frontends/common/screen_image.h"
#include "frontends/sdl/sdl_host.h"
#include "platform/cp437.h"
#include "platform/font.h"
#include "platform/pc.h"
#include "platform/program_end.h"
#include "support/two_colour_screen.h"

namespace {

using namespace kiertola;
using frontends::RgbImage;
using frontends::sdl::SdlHost;

// Besides deciding the exit code, the count numbers the pictures, so a later failure does not
// overwrite an earlier one's file.
int failures = 0;
std::string outputDirectory = ".";

// Records a failure and returns, so one run can report several. The picture is optional, and its
// path is printed only if the file could be written.
void check(bool ok, const std::string& what, const RgbImage* picture = nullptr) {
    if (ok) return;
    ++failures;
    std::fprintf(stderr, "FAILED: %s\n", what.c_str());
    if (picture) {
        const std::string path = outputDirectory + "/sdl_window_failure_" + std::to_string(failures) + ".png";
        if (frontends::writePng(*picture, path)) std::fprintf(stderr, "  the window's picture: %s\n", path.c_str());
    }
}

std::uint32_t pixelAt(const RgbImage& image, int x, int y) {
    // The value for a place outside the picture has bits above the 24 of a colour, so it matches
    // no expected RRGGBB value. A wrong placement thus ends as a failed check, not as a read
    // outside the pixels.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return 0xDEADBEEF;
    return image.pixels[static_cast<std::size_t>(y * image.width + x)];
}

struct Placement {
    int scale;
    int originX;
    int originY;
};

// Where the screen (640 wide, `height` high) sits in the window picture.
Placement placementIn(const RgbImage& image, int height) {
    // The largest whole scale that fits both ways, at least 1, with the rest split evenly into
    // borders. A 1300 x 1000 picture with height 480 gives min(2, 2) = 2 and the origin (10, 20);
    // 640 x 480 with height 400 gives scale 1 and the origin (0, 40).
    const int scale = std::max(1, std::min(image.width / 640, image.height / height));
    return {scale, (image.width - 640 * scale) / 2, (image.height - height * scale) / 2};
}

// A screen pixel's colour in the window picture (its scaled square's centre).
std::uint32_t screenPixel(const RgbImage& image, const Placement& at, int x, int y) {
    return pixelAt(image, at.originX + x * at.scale + at.scale / 2, at.originY + y * at.scale + at.scale / 2);
}

std::string hex(std::uint32_t colour) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", colour);
    return text;
}

void expectColour(const RgbImage& image, const Placement& at, int x, int y, std::uint32_t expected, const char* what) {
    const std::uint32_t actual = screenPixel(image, at, x, y);
    check(actual == expected,
          std::string(what) + " at (" + std::to_string(x) + "," + std::to_string(y) + "): " + hex(actual) +
              ", expected " + hex(expected),
          &image);
}

// The 8 x 16 cell at (column, row) shows the glyph in the foreground on the background.
bool cellShows(const RgbImage& image, const Placement& at, int column, int row, unsigned char character,
               std::uint32_t foreground, std::uint32_t background) {
    // The font is indexed by CP437 code, so Ä is passed as 0x8E. All 128 pixels must match, the
    // background ones included.
    const auto& glyph = platform::kFont8x16[character];
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool on = glyph[static_cast<std::size_t>(y)] & (0x80 >> x);
            if (screenPixel(image, at, (column - 1) * 8 + x, (row - 1) * 16 + y) != (on ? foreground : background))
                return false;
        }
    return true;
}

// Used for the first picture and again for the resize, which follows text mode and so needs the
// graphics screen anew.
void drawGraphics(platform::Pc& pc) {
    auto& video = pc.video;
    kiertola::testing::openTwoColourScreen(video, 1, 4);
    video.setColor(14);
    video.setFillColor(14);
    video.fillEllipse(480, 300, 20, 20);
    video.setTextColor(15);
    video.gotoXY(2, 2);
    video.write("KÄ"_cp);
}

void checkGraphics(SdlHost& host, platform::Pc& pc) {
    drawGraphics(pc);
    // The drawing reaches the window only when the frontend presents it; the delay gives it time
    // to do so before the screenshot.
    pc.clock.delay(200);
    const RgbImage picture = host.screenshot();
    check(picture.width >= 640 && picture.height >= 480, "the window holds the 640 x 480 screen", &picture);
    const Placement at = placementIn(picture, 480);
    expectColour(picture, at, 100, 300, platform::kVgaPalette[1], "blue left half");
    expectColour(picture, at, 600, 100, platform::kVgaPalette[4], "red right half");
    expectColour(picture, at, 480, 300, platform::kVgaPalette[14], "yellow disc");
    expectColour(picture, at, 639, 479, platform::kVgaPalette[4], "bottom right corner");
    check(cellShows(picture, at, 2, 2, 'K', 0xFFFFFF, 0x000000), "console text K at (2,2)", &picture);
    check(cellShows(picture, at, 3, 2, 0x8E, 0xFFFFFF, 0x000000), "console text Ä at (3,2)", &picture);
}

void checkTextModeAndBlinking(SdlHost& host, platform::Pc& pc) {
    auto& video = pc.video;
    video.setTextMode();
    video.setTextColor(14);
    video.setTextBackground(1);
    // Comes after the background is set, so the whole screen turns blue and not just the cells
    // written later.
    video.clearScreen();
    video.gotoXY(33, 1);
    video.write(" * KIERTOLA * "_cp);
    video.setTextColor(31);  // white, blinking
    video.gotoXY(1, 25);
    video.write("B"_cp);
    bool sawOn = false;
    bool sawOff = false;
    RgbImage picture;
    // The phase at the first look is unknown, so up to 12 looks are taken 100 ms apart, ending
    // once both phases have been seen. At least one look is made, so the picture used below is
    // filled.
    for (int look = 0; look < 12 && !(sawOn && sawOff); ++look) {
        pc.clock.delay(100);
        picture = host.screenshot();
        const Placement at = placementIn(picture, 400);
        sawOn = sawOn || cellShows(picture, at, 1, 25, 'B', 0xFFFFFF, platform::kVgaPalette[1]);
        // In the off phase the cell is plain background, which is what a blank's glyph looks like;
        // the foreground does not matter here.
        sawOff = sawOff || cellShows(picture, at, 1, 25, ' ', 0xFFFFFF, platform::kVgaPalette[1]);
    }
    const Placement at = placementIn(picture, 400);
    check(cellShows(picture, at, 34, 1, '*', platform::kVgaPalette[14], platform::kVgaPalette[1]),
          "text mode: yellow on blue at (34,1)", &picture);
    // Looks at the pixel just above the screen's first row: in a window 480 high the origin is 40,
    // so row 39 must be black. The origin is tested first, as without a border there is no such
    // row.
    check(at.originY > 0 && pixelAt(picture, picture.width / 2, at.originY - 1) == 0,
          "text mode: 640 x 400 with black borders above and below", &picture);
    check(sawOn && sawOff, "blinking text shows and hides", &picture);
}

void checkKeysThroughTheWindow(platform::Pc& pc) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "ä1");
    SDL_PushEvent(&text);
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.sym = SDLK_F10;
    SDL_PushEvent(&press);
    press.key.keysym.sym = SDLK_RETURN;
    SDL_PushEvent(&press);
    std::string read;
    // Four keys give five reads, because F10 comes as a zero followed by its scan code 68, the
    // letter D. readKey waits for a key, so a lost one would hold the run here.
    for (int i = 0; i < 5; ++i) read += pc.keyboard.readKey();
    // The length is given because the text contains a zero, which would otherwise end it. The
    // literal is split after \x84 so that the 1 is not taken as a further hex digit.
    check(read == std::string("\x84" "1\0D\r", 5), "keys ä, 1, F10 and Enter as the keyboard buffer gives them");
}

void checkResize(SdlHost& host, platform::Pc& pc, SDL_Window* window) {
    drawGraphics(pc);
    SDL_SetWindowSize(window, 1300, 1000);
    pc.clock.delay(400);
    const RgbImage picture = host.screenshot();
    // A display may keep the window's size. That is noted but not counted as a failure, since
    // nothing about the scaling can be told from it.
    if (picture.width != 1300) {
        std::fprintf(stderr, "note: the display did not resize the window; resize not checked\n");
        return;
    }
    const Placement at = placementIn(picture, 480);
    check(at.scale == 2, "a 1300 x 1000 window shows the screen at scale 2", &picture);
    expectColour(picture, at, 600, 100, platform::kVgaPalette[4], "after the resize: red right half");
    // At scale 2 the borders are 10 pixels wide and 20 high, so (2, 2) lies in the corner between
    // them.
    check(pixelAt(picture, 2, 2) == 0, "after the resize: black border", &picture);
}

void checkClosingEndsTheProgram(SdlHost& host, platform::Pc& pc) {
    host.sound(800);
    pc.clock.delay(50);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    try {
        // The end comes as an exception out of one of these delays. If all 100 pass, about two
        // seconds, the line after the loop records the failure.
        for (int i = 0; i < 100; ++i) pc.clock.delay(20);
        check(false, "closing the window ends the program");
    } catch (const platform::ProgramEnd& end) {
        check(end.code == 0, "closing the window ends the program with code 0");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) outputDirectory = argv[1];
    auto opened = SdlHost::open({true});
    // open gives either a message or the host. Without a window no check can run, so the program
    // stops here.
    if (auto* message = std::get_if<std::string>(&opened)) {
        std::fprintf(stderr, "FAILED: the window frontend did not open: %s\n", message->c_str());
        return 1;
    }
    auto host = std::move(std::get<std::unique_ptr<SdlHost>>(opened));
    platform::Pc pc(*host);
    host->attach(pc);
    // The order matters: the resize leaves the window larger for what follows, and closing ends
    // the PC's program, so it comes last.
    checkGraphics(*host, pc);
    checkTextModeAndBlinking(*host, pc);
    checkKeysThroughTheWindow(pc);
    checkResize(*host, pc, host->window());
    checkClosingEndsTheProgram(*host, pc);
    host->close();
    if (failures == 0) std::printf("sdl window: every check passed\n");
    return failures == 0 ? 0 : 1;
}
