// One main for every suite that drives the real window: the application is brought up once, on
// the platform the driver chooses unless the caller chose one.

#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "platform/Application.h"

int main(int argc, char** argv) {
    ohmira::test::PrepareEnvironment();
    ::testing::InitGoogleTest(&argc, argv);
    ohmira::TApplication application;
    if (!application.Initialize(argv[0])) return 1;
    application.SetTitle("Ohmira");
    return RUN_ALL_TESTS();
}
