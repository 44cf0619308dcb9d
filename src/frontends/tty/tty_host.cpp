/*
 * Runs the PC's screen and keys over a TerminalSession for InteractiveHost. takeInput() sleeps
 * until a key, a signal or a deadline comes, passes bytes through the decoder to keyArrived(), and
 * turns signals into an end request or the redraw flag. present() picks up that flag, paints the
 * video state and writes what the screen update yields. The session object outlives close(), which
 * still needs it to write the final text.
 */
#include "frontends/tty/tty_host.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "frontends/tty/terminal_frame.h"
#include "platform/pc.h"

namespace kiertola::frontends::tty {

namespace {

// Waiting for a key with nothing to change still looks up now and then.
constexpr auto kLongestKeyWait = std::chrono::seconds(1);

timespec timeUntil(MonotonicTime until, MonotonicTime now) {
    // Clamped because ppoll rejects a negative timeout. With 1.25 s left the result is 1 s and
    // 250000000 ns.
    const auto left = std::max(until - now, MonotonicClock::duration::zero());
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    return timespec{static_cast<time_t>(seconds.count()),
                    static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds).count())};
}

// Ctrl+C is the operator's own way out and needs no word; an end by another
// signal is told on standard error once the terminal is back.
std::string endMessage(int code) {
    // Code 143 is 128 + 15 and is told as SIGTERM; a signal without a name is told by its number.
    if (code <= 128) return {};
    const char* name = sigabbrev_np(code - 128);
    return std::string("kiertola: ended by SIG") + (name ? name : std::to_string(code - 128).c_str());
}

}  // namespace

std::variant<std::unique_ptr<TtyHost>, std::string> TtyHost::open(const TtyOptions& options) {
    auto session = TerminalSession::open(options.input, options.output);
    if (!session) return std::string("standard input and output are not a terminal");
    return std::unique_ptr<TtyHost>(new TtyHost(options, std::move(session)));
}

// size_ is read through the member session_, since the parameter has been moved from by then;
// session_ must stay declared before size_.
TtyHost::TtyHost(const TtyOptions& options, std::unique_ptr<TerminalSession> session)
    : options_(options), session_(std::move(session)), size_(session_->size()) {}

TtyHost::~TtyHost() { close(); }

bool TtyHost::keepMessageScreen() {
    leaveScreen_ = true;
    struct stat terminal {};
    struct stat errors {};
    return isatty(STDERR_FILENO) && fstat(options_.output, &terminal) == 0 && fstat(STDERR_FILENO, &errors) == 0 &&
           terminal.st_rdev == errors.st_rdev;
}

void TtyHost::close() {
    if (!session_) return;
    session_->restore();
    // Written only after restore(), so that the text lands on the normal screen and not on the
    // alternate one that goes away. Clearing the flag afterwards keeps the destructor's close()
    // from writing it twice.
    if (leaveScreen_ && pc_) session_->write(linesOf(renderFrame(pc_->video, platform::kTextColumns, platform::kTextRows)));
    leaveScreen_ = false;
}

void TtyHost::bell() {
    if (session_) session_->write("\a");
}

void TtyHost::push(const std::vector<platform::Key>& keys) {
    for (const platform::Key& key : keys) keyArrived(key);
}

void TtyHost::takeInput(MonotonicTime until) {
    const MonotonicTime now = MonotonicClock::now();
    // A held Esc cuts the wait to what is left of its 40 ms pause; otherwise the key would come
    // only when the full wait ends.
    if (const auto escapeDeadline = decoder_.deadline()) until = std::min(until, *escapeDeadline);
    std::array<pollfd, 2> waiting = {{{session_->input(), POLLIN, 0}, {session_->signalDescriptor(), POLLIN, 0}}};
    const timespec timeout = timeUntil(until, now);
    const int ready = ppoll(waiting.data(), waiting.size(), &timeout, nullptr);
    if (ready > 0 && (waiting[1].revents & POLLIN)) lookAtSignals();
    if (ready > 0 && (waiting[0].revents & (POLLHUP | POLLERR | POLLNVAL))) {
        // The terminal is gone (hung up): nobody is left to see the run.
        requestEnd(128 + SIGHUP);
    } else if (ready > 0 && (waiting[0].revents & POLLIN)) {
        readKeys(MonotonicClock::now());
    }
    // Called even when nothing was read, since a lone Esc becomes a key only by time passing.
    push(decoder_.idle(MonotonicClock::now()));
}

void TtyHost::readKeys(MonotonicTime now) {
    char bytes[512];
    const ssize_t count = ::read(session_->input(), bytes, sizeof bytes);
    if (count > 0) {
        push(decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(count)), now));
    } else if (count < 0 && errno == EIO) {
        requestEnd(128 + SIGHUP);  // the terminal is gone
    }
}

void TtyHost::lookAtSignals() {
    const TerminalSession::Signals signals = session_->takeSignals();
    if (signals.endCode) requestEnd(*signals.endCode, endMessage(*signals.endCode));
    if (signals.redraw) redraw_ = true;
}

MonotonicTime TtyHost::nextSelfChange(MonotonicTime now) const { return now + kLongestKeyWait; }

bool TtyHost::present(MonotonicTime) {
    const platform::Video& video = pc_->video;
    const ShownState state = shownStateOf(video);
    if (!redraw_ && state == shown_) return false;
    // After a resize or a stop the terminal no longer shows what was last sent, so the size is
    // read anew and the remembered screen dropped before painting.
    if (redraw_) {
        size_ = session_->size();
        screen_.forget();
        redraw_ = false;
    }
    shown_ = state;
    const std::string bytes = screen_.update(painter_.paint(video, size_.columns, size_.rows));
    if (!bytes.empty() && !session_->write(bytes)) requestEnd(128 + SIGHUP);
    return true;
}

}  // namespace kiertola::frontends::tty
