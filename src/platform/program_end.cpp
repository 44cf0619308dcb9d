/*
 * Ends the program by throwing a ProgramEnd, marked for the message screen or not, so the stack
 * unwinds before the process exits.
 */
#include "platform/program_end.h"

#include <string>

#include "platform/pc.h"

namespace kiertola::platform {

namespace {

[[noreturn]] void endOnMessageScreen(ProgramEnd end, std::string missingFile) {
    end.onMessageScreen = true;
    end.missingFile = std::move(missingFile);
    throw end;
}

}  // namespace

void endProgram(int code) { throw ProgramEnd{code}; }

void stopOnMessageScreen(std::string missingFile) { endOnMessageScreen(ProgramEnd{0}, std::move(missingFile)); }

void runtimeError(Pc& pc, int errorNumber, std::string damagedFile) {
    const std::string report = "Runtime error " + std::to_string(errorNumber);
    pc.video.writeLine(report);
    ProgramEnd end{errorNumber, report};
    end.damagedFile = std::move(damagedFile);
    // With an empty missingFile, only damagedFile can name a file in this end.
    endOnMessageScreen(std::move(end), {});
}

}  // namespace kiertola::platform
