/*
 * Forwards each call straight to the kernel through one stateless object, made on first use and
 * shared by its callers; results and errno pass through unchanged.
 */
#include "devices/ppdev/ppdev_calls.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace kiertola::devices {

namespace {

class SystemPpdevCalls final : public PpdevCalls {
public:
    // O_CLOEXEC keeps the port's descriptor from being inherited by a program this process
    // executes.
    int open(const std::string& path) override { return ::open(path.c_str(), O_RDWR | O_CLOEXEC); }
    int ioctl(int fd, unsigned long request, void* argument) override { return ::ioctl(fd, request, argument); }
    void close(int fd) override { ::close(fd); }
};

}  // namespace

PpdevCalls& systemPpdevCalls() {
    static SystemPpdevCalls calls;
    return calls;
}

}  // namespace kiertola::devices
