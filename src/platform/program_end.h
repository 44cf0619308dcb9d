#pragma once
// The end of the program. endProgram throws ProgramEnd, which only main()
// catches; the frontend then closes and the process exits with the code.

#include <string>

namespace kiertola::platform {

struct Pc;

struct ProgramEnd {
    explicit ProgramEnd(int endCode = 0, std::string endMessage = {})
        : code(endCode), message(std::move(endMessage)) {}

    int code = 0;
    std::string message;  // for standard error once the frontend has closed; may be empty
    // The program stopped on a screen with a message for the operator (a stop
    // screen, a run-time error): the frontend keeps it in view.
    bool onMessageScreen = false;
    std::string missingFile;  // the data file whose absence stopped it, if one did
    std::string damagedFile;  // the data file too short for its records, if one stopped it
};

[[noreturn]] void endProgram(int code);

// The end on a stop screen that has just been written: exit code 0, the
// screen kept in view. `missingFile` names the data file it is about, if any.
[[noreturn]] void stopOnMessageScreen(std::string missingFile = {});

// The run-time error report of an input/output failure: "Runtime error N" on
// the console, then the end of the program with N as exit code.
// `damagedFile` names the data file too short for its records, if one is.
[[noreturn]] void runtimeError(Pc& pc, int errorNumber, std::string damagedFile = {});

// Run-time error numbers the system reports.
inline constexpr int kFileNotFound = 2;
inline constexpr int kFileAccessDenied = 5;
inline constexpr int kDiskReadError = 100;
inline constexpr int kDiskWriteError = 101;

}  // namespace kiertola::platform
