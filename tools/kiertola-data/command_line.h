#pragma once
// The command line of kiertola-data: a command, its file and its options.

#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "kiertola-data/element_import.h"
#include "kiertola-data/pass_options.h"
#include "kiertola-data/source_build.h"

namespace kiertola::datatool {

enum class Command { Help, Version, Tle, Dump, Build, Map, Demo, Passes };

struct Invocation {
    Command command = Command::Help;
    std::string input;                   // the file the command reads; demo: the directory it makes
    std::filesystem::path output;        // -o; empty: the command's default
    std::vector<Rename> renames;         // tle --name OLD=NEW
    std::vector<std::string> keep;       // tle --keep NAME
    std::string dumpAs;                  // dump --as NAME
    std::vector<FieldSetting> settings;  // build --set FIELD=VALUE
    PassOptions passes;                  // passes: its own options (pass_options.h)
    bool force = false;                  // demo --force: into a directory that holds files
};

class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws CommandLineError.
Invocation parseCommandLine(std::span<const std::string> arguments);

std::string_view usageText();

}  // namespace kiertola::datatool
