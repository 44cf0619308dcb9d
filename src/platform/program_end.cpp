#include "platform/program_end.h"

#include <string>

#include "platform/pc.h"

namespace kiertola::platform {

void endProgram(int code) { throw ProgramEnd{code, {}}; }

void runtimeError(Pc& pc, int errorNumber) {
    const std::string report = "Runtime error " + std::to_string(errorNumber);
    pc.video.writeLine(report);
    throw ProgramEnd{errorNumber, report};
}

}  // namespace kiertola::platform
