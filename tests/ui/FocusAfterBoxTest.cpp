// The focus after a box, on the real X11 platform with no window manager: the user types into
// the window with real keys (xdotool), the real boxes come and are closed with Enter, and the
// next key must reach the field it was meant for. Run on a display of its own
// (tools/xvfb-test.sh), since offscreen only simulates activation.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/NumberText.h"
#include "platform/Dialogs.h"
#include "platform/qt/ControlImpl.h"
#include "ui/Unit5.h"

using namespace ohmira;

namespace {

// Real key presses, through the X server's test extension, to whichever window has the focus.
void Keys(std::initializer_list<const char*> keys) {
    QStringList arguments{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("0")};
    for (const char* key : keys) arguments << QString::fromLatin1(key);
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0);
}

QDialog* ShownBox() {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    return box != nullptr && box->isVisible() ? box : nullptr;
}

std::string BoxText(QDialog* box) {
    return box->findChild<QLabel*>("Text")->text().remove(QChar(0x200B)).toStdString();
}

// Steps that each wait for a state and then act. A timer drives them, so they go on inside the
// box's own event loop as well; a state that does not come within the bound fails the test.
class Script {
public:
    struct Step {
        std::string waitsFor;
        std::function<bool()> ready;
        std::function<void()> act;
    };

    explicit Script(std::vector<Step> steps) : steps_(std::move(steps)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        elapsed_.start();
        timer_.start(5);
    }

    bool Finished() const { return next_ == steps_.size() || failed_; }
    bool Failed() const { return failed_; }

private:
    void Poll() {
        if (Finished()) return;
        Step& step = steps_[next_];
        if (!step.ready()) {
            if (elapsed_.hasExpired(10000)) {
                ADD_FAILURE() << "not within 10 s: " << step.waitsFor;
                failed_ = true;
                timer_.stop();
                if (QDialog* box = ShownBox()) box->reject();
            }
            return;
        }
        elapsed_.restart();
        ++next_;
        if (step.act) step.act();
        if (Finished()) timer_.stop();
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    bool failed_ = false;
    QTimer timer_;
    QElapsedTimer elapsed_;
};

class FocusAfterBox : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        SetLocaleDecimalMark(',');
        // The disclaimer is recorded; every later box is the real one.
        SetDialogHook([](DialogKind, const std::string&) {});
        form_ = std::make_unique<TForm5>();
        SetDialogHook({});
        Form5 = form_.get();
        form_->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
        form_->PageControl1.SetActivePageIndex(1);
    }

    void TearDown() override {
        form_.reset();
        Form5 = nullptr;
    }

    QWidget* Window() const { return form_->impl().Widget(); }
    QLineEdit* Edit(TEdit& edit) const { return static_cast<QLineEdit*>(edit.impl().Widget()); }

    // The state a user's next key needs: the window active and the field holding the focus.
    Script::Step FocusBackIn(TEdit& edit) {
        return {"the window active again with the focus in " + edit.Name(),
                [this, &edit] {
                    return ShownBox() == nullptr && QApplication::activeWindow() == Window() &&
                           edit.Focused();
                },
                nullptr};
    }

    Script::Step BoxWith(std::string text) {
        return {"an active box saying " + text,
                [text] {
                    QDialog* box = ShownBox();
                    return box != nullptr && QApplication::activeWindow() == box &&
                           BoxText(box) == text;
                },
                [] { Keys({"Return"}); }};
    }

    static Script::Step Then(std::function<void()> act) {
        return {"nothing", [] { return true; }, std::move(act)};
    }

    void Run(std::vector<Script::Step> steps) {
        Script script(std::move(steps));
        ASSERT_TRUE(QTest::qWaitFor([&script] { return script.Finished(); }, 60000));
        EXPECT_FALSE(script.Failed());
    }

    std::unique_ptr<TForm5> form_;
};

}  // namespace

TEST_F(FocusAfterBox, ADiameterTypedOnAfterAnErrorIsConverted) {
    Edit(form_->Edit1)->setFocus(Qt::MouseFocusReason);
    Run({
        FocusBackIn(form_->Edit1),
        Then([] {
            Keys({"ctrl+a", "3"});
        }),
        {"Průřez 7,065", [this] { return form_->Edit2.Text() == "7,065"; },
         [] {
             Keys({"ctrl+a", "minus"});
         }},
        BoxWith("'-' is not a valid floating point value."),
        FocusBackIn(form_->Edit1),
        Then([] { Keys({"2"}); }),
        {"Průměr -2", [this] { return form_->Edit1.Text() == "-2"; }, nullptr},
    });
    EXPECT_EQ(form_->Edit2.Text(), "3,14");
}

TEST_F(FocusAfterBox, ASectionTypedOnAfterAnErrorShowsTheNextError) {
    Edit(form_->Edit2)->setFocus(Qt::MouseFocusReason);
    Run({
        FocusBackIn(form_->Edit2),
        Then([] {
            Keys({"ctrl+a", "minus"});
        }),
        BoxWith("'-' is not a valid floating point value."),
        FocusBackIn(form_->Edit2),
        Then([] { Keys({"1"}); }),
        BoxWith("Invalid floating point operation."),
        FocusBackIn(form_->Edit2),
    });
    EXPECT_EQ(form_->Edit2.Text(), "-1");
    EXPECT_EQ(form_->Edit1.Text(), "0");
}
