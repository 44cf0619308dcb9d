#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "app/run.h"
#include "support/config_fixture.h"
#include "support/data_files.h"
#include "support/fixtures.h"

namespace kiertola::app {
namespace {

// Runs the program with the frontend chosen as the command line says, with
// or without a display named; returns the exit code. Each test runs in a
// process of its own, so the environment may be changed.
int runChoosing(FrontendChoice choice, const char* display) {
    unsetenv("WAYLAND_DISPLAY");
    if (display) {
        setenv("DISPLAY", display, 1);
    } else {
        unsetenv("DISPLAY");
    }
    // With its data files the program gets as far as the station summary's
    // question, and waits for a key there.
    testing::TempDirectory data;
    testing::writeConfig(data);
    testing::writeStationBasics(data);
    Options options;
    options.frontend = choice;
    options.directory = data.path().string();
    return run(options);
}

class FrontendChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // On a terminal the automatic choice would rightly take it over.
        if (isatty(STDIN_FILENO) || isatty(STDOUT_FILENO)) GTEST_SKIP() << "run from a terminal";
    }
};

TEST_F(FrontendChoiceTest, WithoutDisplayOrTerminalTheRunIsHeadless) {
    // Headless without a script: the program waits for a key and the run
    // ends as a script that has run out does.
    EXPECT_EQ(runChoosing(FrontendChoice::Automatic, nullptr), 124);
}

TEST_F(FrontendChoiceTest, ADisplayThatCannotBeOpenedFallsBackToTheNextChoice) {
    EXPECT_EQ(runChoosing(FrontendChoice::Automatic, ":4095"), 124);
}

TEST_F(FrontendChoiceTest, AFrontendAskedForThatCannotRunIsABadCommandLine) {
    EXPECT_EQ(runChoosing(FrontendChoice::Tty, nullptr), 2);
    EXPECT_EQ(runChoosing(FrontendChoice::Sdl, nullptr), 2);
}

}  // namespace
}  // namespace kiertola::app
