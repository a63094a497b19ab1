// The real boxes, on the screen.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"

using namespace ohmira;


// The callback is set before ShowMessage because that call returns only once the box has closed.
// The flag proves the callback ran, since expectations inside one that never ran could not fail.
TEST(Dialogs, MessageBoxHasTitleTextOneOkButtonNoIconAndCopiesItsText) {
    bool checked = false;
    WhenBoxShows([&](const test::BoxLook& box) {
        EXPECT_EQ(box.title, "Ohmira");
        EXPECT_EQ(box.text, "Vyberte počet fází!");
        EXPECT_FALSE(box.hasIcon);
        EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
        EXPECT_TRUE(box.okIsDefault);
        // Emptied first, so the text found afterwards can only come from this Copy and not from an
        // earlier one.
        test::SetClipboard("");
        test::Press(test::Key::Copy);
        EXPECT_TRUE(test::WaitFor([] { return test::Clipboard() == "Vyberte počet fází!"; }))
            << test::Clipboard();
        checked = true;
    });
    ShowMessage("Vyberte počet fází!");
    EXPECT_TRUE(checked);
}

TEST(Dialogs, ErrorBoxShowsTheErrorIconAndAddsTheFullStop) {
    bool checked = false;
    WhenBoxShows([&](const test::BoxLook& box) {
        EXPECT_EQ(box.title, "Ohmira");
        EXPECT_EQ(box.text, "Invalid floating point operation.");
        EXPECT_TRUE(box.hasIcon);
        EXPECT_EQ(box.buttons.size(), 1U);
        checked = true;
    });
    ShowErrorBox("Invalid floating point operation");
    EXPECT_TRUE(checked);
}

TEST(Dialogs, EnterAndEscapeCloseTheBox) {
    for (const test::Key key : {test::Key::Return, test::Key::Escape}) {
        // Shared with the timer's callback, which holds its own copies of the key and the tick
        // count and so needs nothing of this loop's locals.
        auto pressed = std::make_shared<bool>(false);
        int ticks = 0;
        test::Every(10, [key, ticks, pressed]() mutable {
            const auto box = test::ShownBox();
            // A key pressed before the box is active could miss it, so this polls every 10 ms. At
            // the 1000th tick, after about 10 s, it closes the box itself: ShowMessage then
            // returns and the unset flag fails the test instead of hanging it.
            if ((!box || !box->active) && ++ticks < 1000) return true;
            if (box && box->active) {
                test::Press(key);
                *pressed = true;
            } else {
                test::CloseBox();
            }
            return false;
        });
        ShowMessage("Zavřít klávesou");
        EXPECT_TRUE(*pressed);
        EXPECT_FALSE(test::ShownBox().has_value());
    }
}

TEST(Dialogs, FullStopRule) {
    std::vector<std::string> shown;
    SetDialogHook([&](DialogKind, const std::string& text) { shown.push_back(text); });
    // The last byte decides: "x-" ends in 0x2D, below the 0x2E of '.', and stays; "č" ends in 0x8D
    // and gains a stop, which needs an unsigned comparison. Empty text stays empty.
    for (const char* message : {"a", "Ends.", "Ends!", "", "x-", "7", "č"}) ShowErrorBox(message);
    SetDialogHook({});
    // '!' and '-' sort before '.', letters, digits and every non-ASCII byte after it.
    EXPECT_EQ(shown, (std::vector<std::string>{"a.", "Ends.", "Ends!", "", "x-", "7.", "č."}));
}

TEST(Dialogs, AHugeEchoStillFitsOnTheScreenWithOkReachable) {
    // The 32767 digits hold no space at which a line could break.
    const std::string message =
        "'" + std::string(32767, '9') + "' is not a valid floating point value";
    bool checked = false;
    WhenBoxShows([&](const test::BoxLook& box) {
        EXPECT_TRUE(box.onScreen);
        EXPECT_TRUE(box.okVisible);
        EXPECT_EQ(box.text, message + ".");
        checked = true;
    });
    ShowErrorBox(message);
    EXPECT_TRUE(checked);
}
