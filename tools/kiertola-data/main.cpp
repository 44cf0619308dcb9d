// kiertola-data: the data tool's command line; the work is in the library.
#include <iostream>
#include <string>
#include <vector>

#include "kiertola-data/commands.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return kiertola::datatool::runKiertolaData(arguments, std::cout, std::cerr);
}
