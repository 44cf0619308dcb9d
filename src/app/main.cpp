/*
 * Hands the arguments after the program name to runMain; an escaping exception becomes a message
 * and exit status 70.
 */
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/run.h"

int main(int argc, char** argv) {
    try {
        return kiertola::app::runMain(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        std::cerr << "kiertola: internal error: " << error.what() << "\n";
        return 70;
    }
}
