/*
 * Checks the main window as a whole: the disclaimer shown during its creation, its opening state,
 * how it resizes, how Ctrl+Tab moves between pages, and whether the texts fit. The fixture has
 * already built and shown the form when a test body starts, so whatever happened during creation
 * is read from the recorded dialogs. Text checks walk through the pages and measure the labels
 * visible on each, since fonts and scaling decide how wide a text turns out.
 */
#include <algorithm>

#include "UiFixture.h"

using namespace ohmira;

namespace {

// A fixture that also keeps the box shown while the window was being created.
class StartUp : public UiTest {
protected:
    // Label3, Label11, Label21 and Label24 are left out: they wrap, so WrappedTextsFitTheirBoxes
    // checks their height instead of their width.
    std::vector<const TLabel*> OneLineLabels() const {
        const TForm5& f = Form();
        return {&f.Label22, &f.Label23, &f.Label25, &f.Label1,  &f.Label19, &f.Label2,  &f.Label20,
                &f.Label8,  &f.Label6,  &f.Label9,  &f.Label7,  &f.Label4,  &f.Label10, &f.Label5,
                &f.Label12, &f.Label13, &f.Label18, &f.Label14, &f.Label15, &f.Label16, &f.Label17};
    }
};

}  // namespace

TEST_F(StartUp, DisclaimerComesOnceBeforeTheWindowIsVisible) {
    const auto dialogs = TakeDialogs();
    // A fatal check, because dialogs[0] is read below and must exist.
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].kind, DialogKind::Message);
    // Comparing whole RecordedDialog values would miss this, as their operator== ignores
    // windowVisible.
    EXPECT_FALSE(dialogs[0].windowVisible);
    EXPECT_EQ(dialogs[0].text,
              "ZBAVENÍ SE ODPOVĚDNOSTI\n\nTento program slouží ke studijním účelům\n"
              "pro přepočet průřezu vodiče na průměr,\nvýpočet jističe v závislosti na příkonu\n"
              "a výpočet dimenzování průřezu vodiče v\nzávislosti na příkonu.\n\n"
              "Autor neručí za škody způsobené\nchybnou interpretací těchto informací!!!\n"
              "Na zařízeních elektro smí pracovat\npouze k tomu vyškolený pracovník!!!");
    EXPECT_TRUE(Form().Visible());
}

TEST_F(StartUp, WindowOpensOnTheHomePageWithItsFourPages) {
    EXPECT_EQ(test::WindowTitle(Form()), "Ohmira");
    EXPECT_EQ(test::ClientSize(Form()), (test::Size{test::Scaled(546), test::Scaled(335)}));

    const TPageControl& pages = Form().PageControl1;
    // Fatal as well, so that no tab text is asked of a page that isn't there.
    ASSERT_EQ(pages.PageCount(), 4);
    EXPECT_EQ(pages.ActivePageIndex(), 0);
    EXPECT_EQ(test::TabText(pages, 0), "Domů");
    EXPECT_EQ(test::TabText(pages, 1), "Průřez / průměr ");
    EXPECT_EQ(test::TabText(pages, 2), "Dimenzování jističe");
    EXPECT_EQ(test::TabText(pages, 3), "Dimenzování vodiče");
    // The top is worked out from the real client height, not from a scaled constant, so rounding
    // can't shift it by a pixel. Unscaled, the pages start at 335 - 247 = 88, below the 82-pixel
    // banner.
    const test::Size client = test::ClientSize(Form());
    const int pagesHeight = test::Scaled(247);
    EXPECT_EQ(test::Place(pages),
              (test::Rect{0, client.height - pagesHeight, client.width, pagesHeight}));
    EXPECT_EQ(test::Place(Form().Image1), (test::Rect{0, 0, client.width, test::Scaled(82)}));
}

TEST_F(StartUp, TheWindowHasItsIconsAndItsFrameButtons) {
    const std::vector<test::Size> icons = test::WindowIconSizes(Form());
    // Both sizes must be among the icons; their order and any further sizes don't matter.
    for (const int size : {16, 32}) {
        const test::Size wanted{test::Scaled(size), test::Scaled(size)};
        EXPECT_NE(std::find(icons.begin(), icons.end(), wanted), icons.end()) << size;
    }
    EXPECT_TRUE(test::HasMinimizeAndMaximize(Form()));
}

TEST_F(StartUp, EnlargingWidensBannerAndPagesAndKeepsThePagesAtTheBottom) {
    // 900 and 500 are real pixels, while 82 and 247 are scaled. Unscaled, the pages move down to
    // 500 - 247 = 253 and keep their height.
    test::ResizeClient(Form(), 900, 500);
    EXPECT_EQ(test::Place(Form().Image1), (test::Rect{0, 0, 900, test::Scaled(82)}));
    EXPECT_EQ(test::Place(Form().PageControl1),
              (test::Rect{0, 500 - test::Scaled(247), 900, test::Scaled(247)}));
}

TEST_F(StartUp, OneLineLabelsShowTheirWholeText) {
    for (int page = 0; page < 4; ++page) {
        ShowPage(page);
        for (const TLabel* label : OneLineLabels()) {
            // Visible() follows the active page, so a label is measured only while its own page is
            // shown.
            if (!label->Visible()) continue;
            EXPECT_GE(test::Place(*label).width, test::TextSize(*label).width) << label->Name();
        }
    }
}

TEST_F(StartUp, WrappedTextsFitTheirBoxes) {
    for (int page = 0; page < 4; ++page) {
        ShowPage(page);
        for (const TLabel* label :
             {&Form().Label3, &Form().Label11, &Form().Label21, &Form().Label24}) {
            if (!label->Visible()) continue;
            EXPECT_LE(test::WrappedHeight(*label), test::Place(*label).height) << label->Name();
        }
    }
}

TEST_F(StartUp, CtrlTabMovesBetweenThePagesBothWays) {
    // The keys go to the focused control, so the test starts from one on the home page.
    test::Focus(Form().BitBtn1);
    test::Press(test::Key::CtrlTab);
    EXPECT_EQ(Form().PageControl1.ActivePageIndex(), 1);
    test::Press(test::Key::CtrlShiftTab);
    // Going back twice from page 1 passes page 0 and wraps round to the last page, 3.
    test::Press(test::Key::CtrlShiftTab);
    EXPECT_EQ(Form().PageControl1.ActivePageIndex(), 3);
    // The index alone could change without the page, so a control of the new page and one of the
    // old are checked too.
    EXPECT_TRUE(Form().Image4.Visible());
    EXPECT_FALSE(Form().Image5.Visible());
}

// A label that grew to its text never runs into the control it names.
TEST_F(StartUp, LabelsKeepClearOfTheControlsTheyName) {
    const TForm5& f = Form();
    const std::pair<const TLabel*, const TControl*> pairs[] = {
        {&f.Label1, &f.Edit1},      {&f.Label2, &f.Edit2},      {&f.Label8, &f.ComboBox2},
        {&f.Label6, &f.Edit5},      {&f.Label7, &f.ComboBox1},  {&f.Label4, &f.Edit3},
        {&f.Label5, &f.Edit4},      {&f.Label12, &f.ComboBox3}, {&f.Label13, &f.ComboBox4},
        {&f.Label14, &f.ComboBox5}, {&f.Label16, &f.ComboBox6}};
    // Starts at 1 because no label of the home page is in the pairs.
    for (int page = 1; page < 4; ++page) {
        ShowPage(page);
        for (const auto& [label, control] : pairs) {
            if (!label->Visible()) continue;
            const test::Rect text = test::Place(*label);
            // Touching is allowed: a label at 10 that is 40 wide needs its control at 50 or
            // further right.
            EXPECT_LE(text.left + text.width, test::Place(*control).left) << label->Name();
            // Without this, a label could keep clear of its control merely by cutting its text
            // short.
            EXPECT_GE(text.width, test::TextSize(*label).width) << label->Name();
        }
    }
}
