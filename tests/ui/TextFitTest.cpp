// Every text of the window whole and clear of its neighbours, in the fonts, sizes and styles the
// user's settings give: the test command runs this suite again under each setting it makes (a
// theme's font, a larger style, the user's text size on Windows), and under the defaults, where
// the layout's own places hold (the pages' PlacesAndTexts).

#include <utility>
#include <vector>

#include "UiFixture.h"
#include "platform/TextFit.h"

using namespace ohmira;

namespace {

// Refers to the form's own controls without owning them, so it must not outlive the form of the
// running test.
struct PageControls {
    const TTabSheet& page;
    std::vector<const TControl*> controls;
};

// The shared width and height come out negative when the boxes lie apart, and both must exceed the
// tolerance. Spans 0 to 100 and 98 to 148 share 2 pixels, which a tolerance of 2 still lets pass.
bool Overlap(const test::Rect& a, const test::Rect& b, int tolerance) {
    const int width = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const int height = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    return width > tolerance && height > tolerance;
}

class TextsInSight : public UiTest {
protected:
    // Told apart by address, as these labels wrap over several lines and are judged by their
    // wrapped height; the other labels must fit in both width and height.
    bool IsParagraph(const TLabel& label) const {
        const TForm5& f = Form();
        return &label == &f.Label24 || &label == &f.Label3 || &label == &f.Label11 ||
               &label == &f.Label21;
    }

    // The order must follow the tab indexes, because the test shows the pages by a running count
    // from 0. A control missing from its page's list is checked neither for its place nor for
    // overlaps.
    std::vector<PageControls> Pages() const {
        TForm5& f = Form();
        return {
            {f.TabSheet1, {&f.Image5, &f.Label23, &f.Label24, &f.BitBtn1, &f.Label22, &f.Label25}},
            {f.TabSheet2,
             {&f.Image2, &f.Label3, &f.Label1, &f.Edit1, &f.Label19, &f.Label2, &f.Edit2,
              &f.Label20}},
            {f.TabSheet3,
             {&f.Image3, &f.Label11, &f.Label8, &f.ComboBox2, &f.Label6, &f.Edit5, &f.Label9,
              &f.Label7, &f.ComboBox1, &f.Label4, &f.Edit3, &f.Label10, &f.Label5, &f.Edit4}},
            {f.TabSheet4,
             {&f.Image4, &f.Label21, &f.Label12, &f.ComboBox3, &f.Label13, &f.ComboBox4,
              &f.Label18, &f.Label14, &f.ComboBox5, &f.Label15, &f.Label16, &f.ComboBox6,
              &f.Label17}},
        };
    }
};

}  // namespace

TEST_F(TextsInSight, EveryPageHoldsItsTextsWithinItself) {
    const int tolerance = test::Scaled(kFitTolerance);
    const test::Size client = test::ClientSize(Form());
    // The casts give both parts one pointer type, which the braced list needs.
    for (const TControl* part : {static_cast<const TControl*>(&Form().Image1),
                                 static_cast<const TControl*>(&Form().PageControl1)}) {
        const test::Rect r = test::Place(*part);
        EXPECT_LE(r.left + r.width, client.width) << part->Name() << " " << r;
        EXPECT_LE(r.top + r.height, client.height) << part->Name() << " " << r;
    }
    int index = 0;
    for (const PageControls& page : Pages()) {
        ShowPage(index++);
        // Just the size of the area is used: the controls' places are relative to their page, so
        // its left and top edges are 0.
        const test::Rect area = test::Place(page.page);
        std::vector<std::pair<const TControl*, test::Rect>> places;
        for (const TControl* control : page.controls) {
            const test::Rect r = test::Place(*control);
            places.emplace_back(control, r);
            EXPECT_TRUE(r.left >= -tolerance && r.top >= -tolerance &&
                        r.left + r.width <= area.width + tolerance &&
                        r.top + r.height <= area.height + tolerance)
                << control->Name() << " " << r << " stands outside its page of " << area;
            // Controls other than labels have no text check here, but their places are already
            // stored for the overlap check below.
            const auto* label = dynamic_cast<const TLabel*>(control);
            if (label == nullptr) continue;
            if (IsParagraph(*label)) {
                EXPECT_LE(test::WrappedHeight(*label), r.height)
                    << label->Name() << " loses lines at " << r;
            } else {
                const test::Size text = test::TextSize(*label);
                EXPECT_TRUE(text.width <= r.width + tolerance && text.height <= r.height + tolerance)
                    << label->Name() << " draws " << text << " in " << r;
            }
        }
        // Starting j after i compares each pair once and no control with itself; the 14 controls
        // of the third page make 91 pairs.
        for (std::size_t i = 0; i < places.size(); ++i)
            for (std::size_t j = i + 1; j < places.size(); ++j)
                EXPECT_FALSE(Overlap(places[i].second, places[j].second, tolerance))
                    << places[i].first->Name() << " " << places[i].second << " and "
                    << places[j].first->Name() << " " << places[j].second << " overlap";
    }
}

TEST_F(TextsInSight, TheDisclaimerHoldsItsText) {
    // Removes the recording hook of SetUp, so that a real box opens and can be measured.
    SetDialogHook({});
    bool checked = false;
    // Must be set up before ShowMessage, which returns after the box has closed; the timer looks
    // at the box and closes it in the meantime.
    WhenBoxShows([&](const test::BoxLook& box) {
        EXPECT_TRUE(box.textWhole);
        EXPECT_TRUE(box.okVisible);
        EXPECT_TRUE(box.onScreen);
        checked = true;
    });
    ShowMessage(kDisclaimer);
    // Fails the test if ShowMessage came back without the checks above having run.
    EXPECT_TRUE(checked);
}
