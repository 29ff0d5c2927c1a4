#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

// Armed, an end request waits in the queue for the program to read; disarmed (a last box before
// the end, with nobody reading), it ends the process at once. One ignored by whoever started the
// program stays ignored throughout.
TEST(ProcessSignals, DisarmedTheyEndTheProcessUnlessTheyWereIgnored) {
    const auto armThenDisarm = [](int signo) {
        Platform::ArmProcessSignals();
        std::raise(signo);
        std::fprintf(stderr, "queued ");
        Platform::DisarmProcessSignals();
        std::raise(signo);
        std::fprintf(stderr, "survived");
        std::_Exit(0);
    };
    EXPECT_EXIT(armThenDisarm(SIGTERM), ::testing::KilledBySignal(SIGTERM), "queued");
    const auto ignoredFirst = [&] {
        std::signal(SIGINT, SIG_IGN);
        armThenDisarm(SIGINT);
    };
    EXPECT_EXIT(ignoredFirst(), ::testing::ExitedWithCode(0), "queued survived");
}
