/*
 * Reads, writes, removes, lists and dates files in one directory, for callers that name them in
 * CP437 and without regard to case. Names become UTF-8 on the way to the file system, and listed
 * names are turned back into CP437. find resolves a name to the entry on disk, and reading,
 * writing, removal and the queries about one entry go through it; createEmptyFile builds its path
 * itself and match walks the directory. Failures come back as an empty optional, false or
 * EntryKind::Missing. Nothing found is remembered, so each call looks at the disk again.
 */
#include "platform/files.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "platform/cp437.h"

namespace kiertola::platform {

namespace fs = std::filesystem;

namespace {

// The cast keeps bytes from 0x80 up from reaching std::tolower as negative values, for which it is
// undefined.
char foldCase(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (foldCase(a[i]) != foldCase(b[i])) return false;
    return true;
}

}  // namespace

Files::Files(fs::path directory) : directory_(std::move(directory)) {}

// A name must be a single path component: joined to the directory, an absolute path would replace
// it and ".." would lead out of it.
bool Files::isPlainName(std::string_view cp437Name) {
    if (cp437Name.empty() || cp437Name == "." || cp437Name == "..") return false;
    for (const char c : cp437Name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

std::optional<fs::path> Files::find(std::string_view cp437Name) const {
    if (!isPlainName(cp437Name)) return std::nullopt;
    const std::string wanted = toUtf8(cp437Name);
    std::error_code error;
    const fs::path exact = directory_ / wanted;
    // The status is that of a link itself, so a link whose target is gone is still found.
    if (fs::exists(fs::symlink_status(exact, error))) return exact;
    // Reached only without an exact match: LOG.DAT then finds Log.dat. If several entries differ
    // only in case, the first one the iterator yields is taken, and that order is unspecified.
    for (const auto& entry : fs::directory_iterator(directory_, error)) {
        const std::string name = entry.path().filename().string();
        if (equalIgnoringCase(name, wanted)) return entry.path();
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> Files::read(std::string_view cp437Name) const {
    const auto path = find(cp437Name);
    if (!path) return std::nullopt;
    std::error_code error;
    // Follows links, so a link to a regular file is read. An empty file gives an empty vector, not
    // an empty optional.
    if (!fs::is_regular_file(*path, error)) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool Files::write(std::string_view cp437Name, std::span<const std::uint8_t> bytes) {
    if (!isPlainName(cp437Name)) return false;
    // An existing entry keeps its spelling: writing LOG.DAT where log.dat exists overwrites that
    // one instead of adding a second.
    const fs::path path = find(cp437Name).value_or(directory_ / toUtf8(cp437Name));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk may show only here; the result is therefore
    // checked afterwards.
    out.close();
    return !out.fail();
}

bool Files::remove(std::string_view cp437Name) {
    const auto path = find(cp437Name);
    if (!path) return false;
    std::error_code error;
    const auto status = fs::symlink_status(*path, error);
    // fs::remove would also delete an empty directory, so directories are turned away first.
    if (error || fs::is_directory(status)) return false;
    // A read-only file stays, as it would on the station's PC.
    if ((status.permissions() & fs::perms::owner_write) == fs::perms::none) return false;
    return fs::remove(*path, error) && !error;
}

EntryKind Files::entryKind(std::string_view cp437Name) const {
    const auto path = find(cp437Name);
    if (!path) return EntryKind::Missing;
    struct stat status {};
    if (::lstat(path->c_str(), &status) != 0) return EntryKind::Missing;
    if (S_ISREG(status.st_mode)) return EntryKind::RegularFile;
    if (S_ISDIR(status.st_mode)) return EntryKind::Directory;
    if (S_ISLNK(status.st_mode)) return EntryKind::SymbolicLink;
    return EntryKind::Other;
}

bool Files::removeFileOrLink(std::string_view cp437Name) {
    const auto path = find(cp437Name);
    if (!path) return false;
    struct stat status {};
    if (::lstat(path->c_str(), &status) != 0) return false;
    if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) return false;
    // A read-only file stays, as it would on the station's PC; a link has no
    // such mark of its own.
    if (S_ISREG(status.st_mode) && (status.st_mode & S_IWUSR) == 0) return false;
    // unlink never follows a link and never descends into a directory.
    return ::unlink(path->c_str()) == 0;
}

bool Files::createEmptyFile(std::string_view cp437Name) {
    if (!isPlainName(cp437Name)) return false;
    static std::atomic<unsigned> serial{0};
    const fs::path target = directory_ / toUtf8(cp437Name);
    // A hidden name that no wildcard of the station matches.
    const fs::path temporary = directory_ / (".kiertola-" + std::to_string(::getpid()) + "-" +
                                             std::to_string(serial.fetch_add(1)) + ".tmp");
    const int descriptor =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0) return false;
    const bool closed = ::close(descriptor) == 0;
    // The rename puts the empty file in place in one step, replacing a file or link of that exact
    // spelling; a link's target is left untouched. If it fails, the temporary file is removed
    // again.
    if (!closed || std::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

std::vector<std::string> Files::match(std::string_view cp437Pattern) const {
    std::vector<std::string> names;
    const std::string pattern = toUtf8(cp437Pattern);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(directory_, error)) {
        const std::string name = entry.path().filename().string();
        if (wildcardMatch(pattern, name)) names.push_back(toCp437(name));
    }
    // Directory order is unspecified; sorting the CP437 names makes the list repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<FileStamp> Files::dateStamp(std::string_view cp437Name) const {
    const auto path = find(cp437Name);
    if (!path) return std::nullopt;
    struct stat status {};
    if (::stat(path->c_str(), &status) != 0) return std::nullopt;
    const std::time_t seconds = status.st_mtime;
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return std::nullopt;
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    return FileStamp{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

bool wildcardMatch(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || foldCase(pattern[p]) == foldCase(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // On a mismatch the last star takes in one more byte and matching resumes after it.
            // With "*.dat" and "a.b.dat", the first dot matches but "d" fails on "b"; the star
            // then grows to "a.b" and the rest fits.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace kiertola::platform
