#pragma once
// The few system calls a ppdev port makes, behind an interface so that the
// register mapping can be tested with the calls replaced.

#include <string>

namespace kiertola::devices {

class PpdevCalls {
public:
    virtual ~PpdevCalls() = default;
    // A file descriptor, or -1 with errno set.
    virtual int open(const std::string& path) = 0;
    // 0, or -1 with errno set. The argument is the ioctl's pointer.
    virtual int ioctl(int fd, unsigned long request, void* argument) = 0;
    virtual void close(int fd) = 0;
};

// The real ones: open(2) read-write, ioctl(2), close(2).
PpdevCalls& systemPpdevCalls();

}  // namespace kiertola::devices
