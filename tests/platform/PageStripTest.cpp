/*
 * Checks how a strip of tabs is stepped through and kept level with a model's pages. The first two
 * tests work on plain values: SteppedPage gives the page a step leads to, MatchTabs the edits that
 * turn one list of tabs into another. The last drives a TabStrip through callbacks that stand in
 * for a toolkit, then looks at the calls made and the handles kept.
 */
#include "platform/PageStrip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Model.h"

using namespace ohmira;

// With no pages the answer is -1; a single page steps onto itself.
TEST(PageStrip, StepsWrapAroundAtEitherEnd) {
    const struct {
        int active, count;
        PageStep step;
        int page;
    } cases[] = {
        {0, 4, PageStep::Next, 1},     {3, 4, PageStep::Next, 0},
        {0, 4, PageStep::Previous, 3}, {2, 4, PageStep::Previous, 1},
        {2, 4, PageStep::First, 0},    {1, 4, PageStep::Last, 3},
        {0, 1, PageStep::Next, 0},     {0, 0, PageStep::Next, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SteppedPage(c.active, c.count, c.step), c.page)
            << c.active << " of " << c.count << ", step " << static_cast<int>(c.step);
}

TEST(PageStrip, TabsFollowThePagesRemovingBeforeAdding) {
    using Pages = std::vector<char>;
    const struct {
        Pages tabs, pages;
        // Indexes into tabs, highest first, so that no removal shifts one still to come.
        std::vector<int> removed;
        // Indexes into pages, for use after the removals: A B C loses tab 1, then page 2, D, is
        // added.
        std::vector<std::size_t> added;
    } cases[] = {
        {{'A', 'B', 'C'}, {'A', 'C', 'D'}, {1}, {2}},
        {{}, {'A', 'B'}, {}, {0, 1}},
        {{'A', 'B'}, {'A', 'B'}, {}, {}},
        {{'A', 'B'}, {'B'}, {0}, {}},
        {{'A', 'B', 'C'}, {}, {2, 1, 0}, {}},
    };
    for (const auto& c : cases) {
        const TabEdits edits = MatchTabs(c.tabs, c.pages);
        EXPECT_EQ(edits.removed, c.removed) << std::string(c.tabs.begin(), c.tabs.end());
        EXPECT_EQ(edits.added, c.added) << std::string(c.tabs.begin(), c.tabs.end());
    }
}

// A toolkit's tabs follow the model's pages through the calls they are given.
TEST(PageStrip, ATabStripFollowsItsPageControl) {
    FormModel form;
    PageControlModel pages(form);
    PageModel home(pages, "Domů");
    PageModel section(pages, "Průřez");
    std::vector<std::string> calls;
    // Handles count up from 10, clear of the 0 that Of gives for a page without a tab.
    int next = 10;
    TabStrip<int> strip;
    const auto follow = [&] {
        strip.Follow(
            pages, [&](int index, int handle) {
                calls.push_back("remove " + std::to_string(index) + " " + std::to_string(handle));
            },
            [&](const PageModel& page) {
                calls.push_back("add " + page.caption);
                return next++;
            });
    };
    follow();
    EXPECT_EQ(calls, (std::vector<std::string>{"add Domů", "add Průřez"}));
    EXPECT_EQ(strip.Of(section), 11);

    calls.clear();
    PageModel breaker(pages, "Jistič");
    Dismantle(home);
    follow();
    EXPECT_EQ(calls, (std::vector<std::string>{"remove 0 10", "add Jistič"}));
    EXPECT_EQ(strip.Of(home), 0);
    EXPECT_EQ(strip.Of(breaker), 12);
    Dismantle(section);
    Dismantle(breaker);
    Dismantle(pages);
    Dismantle(form);
}
