#pragma once
// The end of the program. endProgram throws ProgramEnd, which only main()
// catches; the frontend then closes and the process exits with the code.

#include <string>

namespace kiertola::platform {

struct Pc;

struct ProgramEnd {
    int code = 0;
    std::string message;  // for standard error once the frontend has closed; may be empty
};

[[noreturn]] void endProgram(int code);

// The run-time error report of an input/output failure: "Runtime error N" on
// the console, then the end of the program with N as exit code.
[[noreturn]] void runtimeError(Pc& pc, int errorNumber);

// Run-time error numbers the system reports.
inline constexpr int kFileNotFound = 2;
inline constexpr int kFileAccessDenied = 5;
inline constexpr int kDiskReadError = 100;
inline constexpr int kDiskWriteError = 101;

}  // namespace kiertola::platform
