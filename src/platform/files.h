#pragma once
// The data directory: every file the system reads or writes lies in it.
//
// Names are CP437, as the program keeps them; on disk they are UTF-8. A name
// is found regardless of case, because the station's files come from DOS
// ("RADAT.SAT" opens radat.sat). Only plain file names are accepted: a name
// with a path separator (a satellite name such as "XY-10/11" used in a file
// name, say) is never looked up outside the directory.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kiertola::platform {

// What an entry of the directory is, seen without following a symbolic link.
enum class EntryKind { Missing, RegularFile, Directory, SymbolicLink, Other };

struct FileStamp {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class Files {
public:
    explicit Files(std::filesystem::path directory = ".");
    const std::filesystem::path& directory() const { return directory_; }

    static bool isPlainName(std::string_view cp437Name);

    // The path of an existing entry with this name, found regardless of case.
    std::optional<std::filesystem::path> find(std::string_view cp437Name) const;
    // The whole file; empty when it does not exist or cannot be read.
    std::optional<std::vector<std::uint8_t>> read(std::string_view cp437Name) const;
    // Creates or replaces the file. False on failure.
    bool write(std::string_view cp437Name, std::span<const std::uint8_t> bytes);
    // Deletes a file. False when it is missing, a directory or read-only.
    bool remove(std::string_view cp437Name);
    // The kind of the entry found under this name (regardless of case).
    EntryKind entryKind(std::string_view cp437Name) const;
    // Deletes the entry only when it is a regular file that is not read-only
    // or a symbolic link (the link itself, whether what it names exists or
    // not, never what it points to); never a directory or a device, and never
    // more than that one entry. False when nothing was deleted.
    bool removeFileOrLink(std::string_view cp437Name);
    // Puts an empty file under exactly this name in one step: it is made
    // under a temporary name and renamed, so a program watching the directory
    // sees the name only once the file is whole. A regular file or a symbolic
    // link of that name is replaced (the link itself, not what it points to);
    // a directory is not. False on failure, leaving no temporary file behind.
    bool createEmptyFile(std::string_view cp437Name);
    // Names (CP437) of the entries, files and directories alike, that match a
    // wildcard pattern with * and ?, regardless of case; sorted.
    std::vector<std::string> match(std::string_view cp437Pattern) const;
    // The file's date stamp in local time.
    std::optional<FileStamp> dateStamp(std::string_view cp437Name) const;

private:
    std::filesystem::path directory_;
};

// Whether a name matches a wildcard pattern (* any run, ? one character),
// regardless of ASCII case.
bool wildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace kiertola::platform
