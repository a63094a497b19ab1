// One main for every suite that drives the real window: the application is brought up once, on
// the platform the driver chooses unless the caller chose one.

#include <gtest/gtest.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "driver/Driver.h"
#include "platform/Application.h"

int main(int argc, char** argv) {
    ohmira::test::PrepareEnvironment();
    ::testing::InitGoogleTest(&argc, argv);
    ohmira::TApplication application;
    if (!application.Initialize(argv[0])) return 1;
    application.SetTitle("Ohmira");
    const int status = RUN_ALL_TESTS();
#ifdef __EMSCRIPTEN__
    // A main that waited for the browser returns to nobody: the page learns the end from this.
    emscripten_force_exit(status);
#endif
    return status;
}
