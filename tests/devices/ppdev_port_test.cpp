/*
 * Checks the port that hands a program's register accesses to a real parallel port through Linux
 * ppdev, with a fake in place of the system calls. The fake keeps three registers, fails on
 * request and writes down the calls in order; the tests compare that list, because the order of
 * claim, read, write, release and close matters as much as the values. A port is opened first,
 * then attached to the bus, and gives the device back when it is destroyed.
 */
#include "devices/ppdev/ppdev_port.h"

#include <gtest/gtest.h>
#include <linux/parport.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <map>

#include "frontends/headless/headless_host.h"

namespace kiertola::devices {
namespace {

// ppdev as a table of registers; every call is written down.
class FakePpdev final : public PpdevCalls {
public:
    // An error set by the test goes out as the system would give it, -1 with errno. Otherwise the
    // descriptor is 7, which ioctl() expects back and the tests look for in "close 7".
    int open(const std::string& path) override {
        calls.push_back("open " + path);
        if (openError) {
            errno = openError;
            return -1;
        }
        return 7;
    }
    int ioctl(int fd, unsigned long request, void* argument) override {
        auto* byte = static_cast<unsigned char*>(argument);
        const auto named = names.find(request);
        std::string call = named == names.end() ? "?" : named->second;
        // Looked up before the registers are touched, so a failing request changes nothing and is
        // listed with "fails" in place of a value.
        if (const auto failing = failures.find(request); failing != failures.end()) {
            calls.push_back(call + " fails");
            errno = failing->second;
            return -1;
        }
        // A request on another descriptor fails without an entry, so the call list would come out
        // short.
        if (fd != 7) return -1;
        switch (request) {
        case PPRDATA: *byte = data; break;
        case PPRCONTROL: *byte = control; break;
        case PPRSTATUS: *byte = status; break;
        case PPWDATA: data = *byte; break;
        case PPWCONTROL: control = *byte & 0x0F; break;  // ppdev keeps the upper bits to itself
        default: break;
        }
        // Done after the switch, so that a read is listed with the value it returned. A request
        // without an argument, such as PPCLAIM, is listed by its name alone.
        if (byte) call += " " + std::to_string(*byte);
        calls.push_back(call);
        return 0;
    }
    void close(int fd) override { calls.push_back("close " + std::to_string(fd)); }

    std::vector<std::string> calls;
    int openError = 0;
    // The errno to fail with, by request; a request that is not in here succeeds.
    std::map<unsigned long, int> failures;
    // Three different values, so that a mixed-up register shows in the result.
    unsigned char data = 0x21, control = 0x04, status = 0x87;
    const std::map<unsigned long, std::string> names = {
        {PPCLAIM, "PPCLAIM"},   {PPRELEASE, "PPRELEASE"},   {PPRDATA, "PPRDATA"},   {PPWDATA, "PPWDATA"},
        {PPRSTATUS, "PPRSTATUS"}, {PPRCONTROL, "PPRCONTROL"}, {PPWCONTROL, "PPWCONTROL"},
    };
};

TEST(PpdevPort, TheRegistersAtThePortsAddressesAreThePortsOwn) {
    FakePpdev ppdev;
    frontends::headless::HeadlessHost host{{}};
    platform::PortBus bus{host};
    {
        auto opened = PpdevPort::open("/dev/parport0", ppdev);
        ASSERT_FALSE(opened.isError());
        PpdevPort& port = **opened;
        port.attachAt(bus, 0x278);
        // Data and control are answered from what was read at the opening and written since: the
        // list below has no PPRDATA or PPRCONTROL after the first pair. The status has to be asked
        // of the device at the time of the read.
        EXPECT_EQ(bus.in8(0x278), 0x21);  // as ppdev found them
        EXPECT_EQ(bus.in8(0x27A), 0x04);
        bus.out8(0x278, 0x5A);
        bus.out8(0x27A, 0x0D);
        bus.out8(0x27A, 0x0C);
        // The status register as the PC's port reads it: BUSY (bit 7) inverted
        // by the port, not by us.
        EXPECT_EQ(bus.in8(0x279), 0x87);
        EXPECT_EQ(bus.in8(0x27A), 0x0C);
        EXPECT_FALSE(port.fault());
    }
    // The fake lists values in decimal: 0x21 is 33, 0x5A is 90, 0x0D is 13, 0x0C is 12 and 0x87 is
    // 135.
    EXPECT_EQ(ppdev.calls, (std::vector<std::string>{
                               "open /dev/parport0", "PPCLAIM", "PPRDATA 33", "PPRCONTROL 4",
                               "PPWDATA 90", "PPWCONTROL 13", "PPWCONTROL 12", "PPRSTATUS 135",
                               "PPRELEASE", "close 7",  // and no write at the end
                           }));
}

// The cleanup undoes just what was reached. A failed open leaves nothing to close, a failed claim
// is followed by the close alone, and a failed read by release and close. No case writes to the
// registers.
TEST(PpdevPort, APortThatCannotBeOpenedClaimedOrReadSaysWhyAndIsLeftAsFound) {
    const struct {
        int openError;
        unsigned long failing;
        int error;
        std::string message;
        std::vector<std::string> calls;
    } cases[] = {
        {ENOENT, 0, 0, "--lpt ppdev:/dev/parport3: cannot open /dev/parport3: No such file or directory",
         {"open /dev/parport3"}},
        {EACCES, 0, 0,
         "--lpt ppdev:/dev/parport3: cannot open /dev/parport3: Permission denied (the user needs to be in the "
         "group that owns it, lp on Debian)",
         {"open /dev/parport3"}},
        {0, PPCLAIM, EBUSY, "--lpt ppdev:/dev/parport3: cannot claim /dev/parport3: Device or resource busy",
         {"open /dev/parport3", "PPCLAIM fails", "close 7"}},
        {0, PPRCONTROL, EIO,
         "--lpt ppdev:/dev/parport3: cannot read the registers of /dev/parport3: Input/output error",
         {"open /dev/parport3", "PPCLAIM", "PPRDATA 33", "PPRCONTROL fails", "PPRELEASE", "close 7"}},
    };
    for (const auto& c : cases) {
        FakePpdev ppdev;
        ppdev.openError = c.openError;
        // 0 stands for no failing request, as in the cases where the open itself fails.
        if (c.failing) ppdev.failures[c.failing] = c.error;
        const auto opened = PpdevPort::open("/dev/parport3", ppdev);
        ASSERT_TRUE(opened.isError()) << c.message;
        EXPECT_EQ(opened.error().message, c.message);
        EXPECT_EQ(ppdev.calls, c.calls) << c.message;
    }
}

// A port that stops answering during the run reads as a unit in manual mode
// that is not ready, so nothing is commanded; the first fault is kept.
TEST(PpdevPort, AStatusThatCannotBeReadLooksLikeAUnitOutOfAutomaticControl) {
    FakePpdev ppdev;
    frontends::headless::HeadlessHost host{{}};
    platform::PortBus bus{host};
    auto opened = PpdevPort::open("/dev/parport0", ppdev);
    ASSERT_FALSE(opened.isError());
    (*opened)->attachAt(bus, 0x378);
    // Set after the opening, which therefore succeeds. The two errors differ, so the message at
    // the end shows which of them was kept.
    ppdev.failures[PPRSTATUS] = EIO;
    ppdev.failures[PPWDATA] = ENODEV;
    EXPECT_EQ(bus.in8(0x379), PpdevPort::kStatusWhenUnreadable);
    // The write fails too, but the program's access simply returns; the failure shows in fault()
    // alone.
    bus.out8(0x378, 1);
    EXPECT_EQ((*opened)->fault(), "/dev/parport0: PPRSTATUS failed: Input/output error");
}

}  // namespace
}  // namespace kiertola::devices
