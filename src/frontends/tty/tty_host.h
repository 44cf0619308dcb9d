#pragma once
// The terminal frontend: the PC's screen on an ANSI terminal (see
// terminal_frame.h for how the graphics screen is laid out), its keys from the
// terminal, the bell as the terminal's bell. Terminals make no tones: the
// speaker is silent here. Ctrl+C ends the program as F10 does.

#include <memory>
#include <string>
#include <variant>

#include "frontends/common/interactive_host.h"
#include "frontends/tty/ansi_screen.h"
#include "frontends/tty/terminal_keys.h"
#include "frontends/tty/terminal_session.h"

namespace kiertola::frontends::tty {

struct TtyOptions {
    bool vga = true;
    int input = 0;   // file descriptors of the terminal
    int output = 1;
};

class TtyHost : public InteractiveHost {
public:
    // The frontend on the terminal, or why not (no terminal there).
    static std::variant<std::unique_ptr<TtyHost>, std::string> open(const TtyOptions& options);
    ~TtyHost() override;
    TtyHost(const TtyHost&) = delete;
    TtyHost& operator=(const TtyHost&) = delete;

    void sound(int) override {}
    void noSound() override {}
    void bell() override;
    bool vgaPresent() const override { return options_.vga; }
    // The final screen stays on the terminal, as a DOS prompt would have shown it.
    bool keepMessageScreen() override;
    void close() override;

protected:
    void takeInput(MonotonicTime until) override;
    bool present(MonotonicTime now) override;
    MonotonicTime nextSelfChange(MonotonicTime now) const override;

private:
    TtyHost(const TtyOptions& options, std::unique_ptr<TerminalSession> session);
    void readKeys(MonotonicTime now);
    void lookAtSignals();
    void push(const std::vector<platform::Key>& keys);

    TtyOptions options_;
    std::unique_ptr<TerminalSession> session_;
    TerminalKeyDecoder decoder_;
    TerminalPainter painter_;
    AnsiScreen screen_;
    TerminalSize size_;
    ShownState shown_;
    bool redraw_ = true;
    bool leaveScreen_ = false;  // the final text stays on the terminal's own screen
};

}  // namespace kiertola::frontends::tty
