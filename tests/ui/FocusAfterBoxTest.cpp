// The focus after a box: the user types into the window with real keys, the real boxes come and
// are closed with Enter, and the next key must reach the field it was meant for. On Debian this
// runs on the X11 platform with no window manager (tools/xvfb-test.sh), since offscreen only
// simulates activation; on Windows, in the normal run.

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"

using namespace ohmira;
using test::Key;

namespace {

// Steps that each wait for a state and then act. The event loop drives them, inside the box's own
// loop as well; a state that does not come within the bound fails the test.
class Script {
public:
    struct Step {
        std::string waitsFor;
        std::function<bool()> ready;
        std::function<void()> act;
    };

    explicit Script(std::vector<Step> steps) : state_(std::make_shared<State>()) {
        state_->steps = std::move(steps);
        test::Every(5, [state = state_] { return state->Poll(); });
    }

    bool Finished() const { return state_->Finished(); }
    bool Failed() const { return state_->failed; }

private:
    struct State {
        std::vector<Step> steps;
        std::size_t next = 0;
        int ticks = 0;
        bool failed = false;

        bool Finished() const { return next == steps.size() || failed; }

        bool Poll() {
            if (Finished()) return false;
            Step& step = steps[next];
            if (!step.ready()) {
                if (++ticks < 2000) return true;
                ADD_FAILURE() << "not within 10 s: " << step.waitsFor;
                failed = true;
                test::CloseBox();
                return false;
            }
            ticks = 0;
            ++next;
            if (step.act) step.act();
            return !Finished();
        }
    };

    std::shared_ptr<State> state_;
};

class FocusAfterBox : public ::testing::Test {
protected:
    void SetUp() override {
        if (test::Backend() == "qt" && test::Platform() != "xcb")
            GTEST_SKIP() << "needs real activation: run on X11 (tools/xvfb-test.sh)";
        SetLocaleDecimalMark(',');
        // The disclaimer is recorded; every later box is the real one.
        SetDialogHook([](DialogKind, const std::string&) {});
        form_ = std::make_unique<TForm5>();
        SetDialogHook({});
        Form5 = form_.get();
        form_->Show();
        ASSERT_TRUE(test::WaitForActive(*form_));
        form_->PageControl1.SetActivePageIndex(1);
        test::ProcessEvents();
    }

    void TearDown() override {
        form_.reset();
        Form5 = nullptr;
    }

    // The state a user's next key needs: the window active and the field holding the focus.
    Script::Step FocusBackIn(TEdit& edit) {
        return {
            "the window active again with the focus in " + edit.Name(),
            [this, &edit] { return !test::ShownBox() && test::IsActive(*form_) && edit.Focused(); },
            nullptr};
    }

    static Script::Step BoxWith(std::string text) {
        return {"an active box saying " + text,
                [text] {
                    const auto box = test::ShownBox();
                    return box && box->active && box->text == text;
                },
                [] { test::Press(Key::Return); }};
    }

    static Script::Step Then(std::function<void()> act) {
        return {"nothing", [] { return true; }, std::move(act)};
    }

    void Run(std::vector<Script::Step> steps) {
        Script script(std::move(steps));
        ASSERT_TRUE(test::WaitFor([&script] { return script.Finished(); }, 60000));
        EXPECT_FALSE(script.Failed());
    }

    std::unique_ptr<TForm5> form_;
};

}  // namespace

TEST_F(FocusAfterBox, ADiameterTypedOnAfterAnErrorIsConverted) {
    TEdit& diameter = form_->Edit1;
    test::Focus(diameter);
    Run({
        FocusBackIn(diameter),
        Then([&] {
            test::SelectAll(diameter);
            test::Type("3");
        }),
        {"Průřez 7,065", [this] { return form_->Edit2.Text() == "7,065"; },
         [&] {
             test::SelectAll(diameter);
             test::Type("-");
         }},
        BoxWith("'-' is not a valid floating point value."),
        FocusBackIn(diameter),
        Then([] { test::Type("2"); }),
        {"Průměr -2", [&] { return diameter.Text() == "-2"; }, nullptr},
    });
    EXPECT_EQ(form_->Edit2.Text(), "3,14");
}

TEST_F(FocusAfterBox, ASectionTypedOnAfterAnErrorShowsTheNextError) {
    TEdit& section = form_->Edit2;
    test::Focus(section);
    Run({
        FocusBackIn(section),
        Then([&] {
            test::SelectAll(section);
            test::Type("-");
        }),
        BoxWith("'-' is not a valid floating point value."),
        FocusBackIn(section),
        Then([] { test::Type("1"); }),
        BoxWith("Invalid floating point operation."),
        FocusBackIn(section),
    });
    EXPECT_EQ(section.Text(), "-1");
    EXPECT_EQ(form_->Edit1.Text(), "0");
}
