// One main for every suite that drives the real window: the application is brought up once,
// on the offscreen platform unless the caller chose one.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Application.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    ohmira::TApplication application;
    if (!application.Initialize(argv[0])) return 1;
    application.SetTitle("Ohmira");
    return RUN_ALL_TESTS();
}
