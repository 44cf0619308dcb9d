/*
 * Writes a byte span into a uniquely named neighbour of the target and renames it over the target
 * once the bytes are flushed. writeFileAtomically takes one TemporaryFile through construction,
 * write and commit, in that order; an exception after construction unwinds through the destructor,
 * which removes the temporary. outputPath stands apart and settles which path a caller should
 * write to.
 */
#include "kiertola-data/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace kiertola::datatool {

namespace {

std::runtime_error failure(const std::filesystem::path& target, std::string_view what, int error) {
    return std::runtime_error("cannot write " + target.string() + ": " + std::string(what) + ": " +
                              std::strerror(error));
}

// A new file gets the permissions any program's new file gets; a replaced one
// keeps its own.
mode_t permissionsFor(const std::filesystem::path& target) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) return existing.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& target) : target_(target) {
        const std::filesystem::path directory = target.has_parent_path() ? target.parent_path() : ".";
        // The temporary sits beside the target because rename cannot cross file systems. For
        // out/RADAT.SAT the pattern is out/.RADAT.SAT.XXXXXX, and mkstemp fills in the six X in
        // place.
        std::string pattern = (directory / ("." + target.filename().string() + ".XXXXXX")).string();
        descriptor_ = ::mkstemp(pattern.data());
        if (descriptor_ < 0) throw failure(target, "cannot make a temporary file in " + directory.string(), errno);
        path_ = pattern;
    }
    ~TemporaryFile() {
        if (descriptor_ >= 0) ::close(descriptor_);
        // commit empties path_ after the rename, so this removes only a file that did not take the
        // target's name.
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void write(std::span<const std::uint8_t> bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t written = ::write(descriptor_, bytes.data() + done, bytes.size() - done);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) throw failure(target_, "write failed", errno);
            done += static_cast<std::size_t>(written);
        }
    }

    void commit() {
        if (::fchmod(descriptor_, permissionsFor(target_)) != 0) throw failure(target_, "chmod failed", errno);
        // The data must be on disk before the rename, or a crash could leave the target's name on
        // an incomplete file.
        if (::fsync(descriptor_) != 0) throw failure(target_, "fsync failed", errno);
        const int descriptor = descriptor_;
        // Cleared before close, so the destructor does not close the same number again when close
        // reports an error.
        descriptor_ = -1;
        if (::close(descriptor) != 0) throw failure(target_, "close failed", errno);
        if (::rename(path_.c_str(), target_.c_str()) != 0) throw failure(target_, "rename failed", errno);
        path_.clear();
    }

private:
    std::filesystem::path target_;
    std::filesystem::path path_;
    int descriptor_ = -1;
};

}  // namespace

void writeFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
    TemporaryFile file(target);
    file.write(bytes);
    file.commit();
}

void writeFileAtomically(const std::filesystem::path& target, std::string_view text) {
    writeFileAtomically(target, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::filesystem::path outputPath(const std::filesystem::path& option, std::string_view defaultName) {
    if (option.empty()) return std::filesystem::path(defaultName);
    std::error_code error;
    // With an error code this does not throw: a path that does not exist yet is no directory and
    // is used as the file's own name.
    if (std::filesystem::is_directory(option, error)) return option / std::string(defaultName);
    return option;
}

}  // namespace kiertola::datatool
