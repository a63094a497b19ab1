// What only the browser program has: the tab strip's keys, which stand for Ctrl+Tab (the
// browser's own), the roles a screen reader reads, and the browser's language.

#include <emscripten.h>

#include "UiFixture.h"
#include "platform/web/Seam.h"

using namespace ohmira;

namespace {

// clang-format off
EM_JS(int, web_count, (const char* selector), {
    return document.querySelectorAll(UTF8ToString(selector)).length;
});
// The selected tab is looked up at each call, so a second key goes to whichever tab the first one
// selected. The event bubbles, so a listener on the strip gets it as well as one on the tab. A
// strip with a selected tab must exist.
EM_JS(void, web_key_on_tab_strip, (const char* key), {
    const strip = document.querySelector('[role="tablist"]');
    const tab = strip.querySelector('[aria-selected="true"]');
    tab.focus();
    tab.dispatchEvent(new KeyboardEvent('keydown', {key: UTF8ToString(key), bubbles: true,
                                                    cancelable: true}));
});
EM_JS(int, web_focus_is_selected_tab, (), {
    const active = document.activeElement;
    return active && active.getAttribute('role') === 'tab' &&
           active.getAttribute('aria-selected') === 'true' ? 1 : 0;
});
// Empties the list of opened addresses both when switching on and when switching off, so the
// result has to be fetched before recording ends.
EM_JS(void, web_record_opens, (int on), {
    Module.ohmira.recordOpens = !!on;
    Module.ohmira.opened = [];
});
// Returns the addresses joined by line breaks in memory from _malloc, which the caller must free.
// The length is counted in UTF-8 bytes plus one for the closing zero, since a character can take
// several bytes.
EM_JS(char*, web_opened, (), {
    const text = Module.ohmira.opened.join('\n');
    const length = lengthBytesUTF8(text) + 1;
    const out = _malloc(length);
    stringToUTF8(text, out, length);
    return out;
});
// clang-format on

class WebPage : public UiTest {};

}  // namespace

TEST_F(WebPage, ArrowKeysOnTheTabStripMoveBetweenThePagesBothWays) {
    web_key_on_tab_strip("ArrowRight");
    test::ProcessEvents();
    EXPECT_EQ(Form().PageControl1.ActivePageIndex(), 1);
    EXPECT_TRUE(web_focus_is_selected_tab());
    // Two steps left from page 1 go to 0 and then around to the last page, 3. Home then leads
    // straight back to 0.
    web_key_on_tab_strip("ArrowLeft");
    web_key_on_tab_strip("ArrowLeft");
    test::ProcessEvents();
    EXPECT_EQ(Form().PageControl1.ActivePageIndex(), 3);
    EXPECT_TRUE(Form().Image4.Visible());
    EXPECT_FALSE(Form().Image5.Visible());
    web_key_on_tab_strip("Home");
    test::ProcessEvents();
    EXPECT_EQ(Form().PageControl1.ActivePageIndex(), 0);
}

TEST_F(WebPage, TabsPanelsAndLabelsCarryTheirRoles) {
    // The pages not shown yet come in idle time.
    ASSERT_TRUE(test::WaitFor([this] { return test::HasToolkitObject(Form().Label17); }));
    EXPECT_EQ(web_count("[role=tablist]"), 1);
    EXPECT_EQ(web_count("[role=tab]"), 4);
    EXPECT_EQ(web_count("[role=tabpanel]"), 4);
    // Four tabs and four panels exist, but exactly one tab is selected and one panel is not
    // hidden; a page switch that forgot to clear the old one would give two.
    EXPECT_EQ(web_count("[role=tab][aria-selected=true]"), 1);
    EXPECT_EQ(web_count("[role=tabpanel]:not([hidden])"), 1);
    // Every field and list is named by its label.
    EXPECT_EQ(web_count("label[for]"), 11);
    EXPECT_EQ(web_count("[role=combobox]"), 2);
    EXPECT_EQ(test::AccessibleName(Form().ComboBox4),
              "Nejbližsí vyšší maximální příkon všech spotřebičů:");
}

TEST_F(WebPage, TheLinkAndTheButtonHandTheirAddressesToTheBrowserAsTheyAre) {
    // With the hook emptied, the clicks go on to the browser's own opening, where the recording
    // picks them up.
    SetShellHook({});
    web_record_opens(1);
    test::Click(Form().Label25);
    test::Click(Form().BitBtn1);
    char* opened = web_opened();
    // The text is copied before the buffer is freed. The link was clicked first, so its address
    // stands before the line break and the button's after it.
    const std::string text = opened;
    std::free(opened);
    web_record_opens(0);
    EXPECT_EQ(text, "https://www.example.com\n" + InquiryRequest());
}
