#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/NumberText.h"
#include "driver/Driver.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "ui/Unit5.h"

struct RecordedDialog {
    ohmira::DialogKind kind;
    std::string text;
    bool windowVisible;  // whether the main window was on the screen when the box came

    bool operator==(const RecordedDialog& other) const {
        return kind == other.kind && text == other.text;
    }
};

inline RecordedDialog Message(std::string text) {
    return {ohmira::DialogKind::Message, std::move(text), false};
}
inline RecordedDialog Error(std::string text) {
    return {ohmira::DialogKind::Error, std::move(text), false};
}

inline std::ostream& operator<<(std::ostream& out, const RecordedDialog& dialog) {
    return out << (dialog.kind == ohmira::DialogKind::Error ? "Error(" : "Message(") << dialog.text
               << ")";
}

// Runs the check on the box once it is up and active, as a user's keys need it, then closes it.
// A box that does not come, or never becomes active, within the bound fails.
inline void WhenBoxShows(std::function<void(const ohmira::test::BoxLook&)> check) {
    int ticks = 0;
    ohmira::test::Every(10, [check, ticks]() mutable {
        const auto box = ohmira::test::ShownBox();
        if (!box || !box->active) {
            if (++ticks < 1000) return true;
            ADD_FAILURE() << (box ? "the box never became the active window"
                                  : "no box within 10 s");
            ohmira::test::CloseBox();
            return false;
        }
        check(*box);
        ohmira::test::CloseBox();
        return false;
    });
}

// A fresh main window for each test, with the boxes and the shell requests recorded.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ohmira::SetLocaleDecimalMark(',');
        ohmira::SetDialogHook([this](ohmira::DialogKind kind, const std::string& text) {
            dialogs_.push_back({kind, text, ohmira::test::AnyFormVisible()});
        });
        ohmira::SetShellHook([this](const std::string& address) { shell_.push_back(address); });
        form_ = std::make_unique<ohmira::TForm5>();
        ohmira::Form5 = form_.get();
        form_->Show();
        ASSERT_TRUE(ohmira::test::WaitForActive(*form_));
    }

    void TearDown() override {
        form_.reset();
        ohmira::Form5 = nullptr;
        ohmira::SetDialogHook({});
        ohmira::SetShellHook({});
        ohmira::test::RestoreRegionalSettings();
    }

    ohmira::TForm5& Form() const { return *form_; }

    void ShowPage(int index) {
        if (form_->PageControl1.ActivePageIndex() == index) return;
        form_->PageControl1.SetActivePageIndex(index);
        ohmira::test::ProcessEvents();
    }

    // Replaces the field's text as the user would: select all, delete, then type.
    static void Retype(ohmira::TEdit& edit, const char* text) {
        ohmira::test::Focus(edit);
        ohmira::test::SelectAll(edit);
        ohmira::test::Press(ohmira::test::Key::Backspace);
        ohmira::test::Type(text);
    }

    // Replaces the field's text in one change, as a paste does, whatever the machine's speed.
    static void Paste(ohmira::TEdit& edit, const char* text) {
        ohmira::test::SetClipboard(text);
        ohmira::test::Focus(edit);
        ohmira::test::SelectAll(edit);
        ohmira::test::Press(ohmira::test::Key::Paste);
    }

    struct Place {
        const ohmira::TControl& control;
        ohmira::test::Rect place;  // in the layout table's pixels
    };

    // Every control stands where the layout puts it, relative to its page; a label covers its
    // place, and more where it grew to its text.
    static void ExpectPlaces(std::initializer_list<Place> places) {
        for (const Place& p : places) {
            const ohmira::test::Rect actual = ohmira::test::Place(p.control);
            const ohmira::test::Rect wanted = ohmira::test::Scaled(p.place);
            if (dynamic_cast<const ohmira::TLabel*>(&p.control) == nullptr) {
                EXPECT_EQ(actual, wanted) << p.control.Name();
                continue;
            }
            EXPECT_LE(actual.left, wanted.left) << p.control.Name();
            EXPECT_EQ(actual.top, wanted.top) << p.control.Name();
            EXPECT_GE(actual.left + actual.width, wanted.left + wanted.width) << p.control.Name();
            EXPECT_GE(actual.height, wanted.height) << p.control.Name();
        }
    }

    // Every label shows its text exactly.
    static void ExpectTexts(
        std::initializer_list<std::pair<const ohmira::TLabel*, const char*>> labels) {
        for (const auto& [label, text] : labels) EXPECT_EQ(label->Caption(), text) << label->Name();
    }

    std::vector<RecordedDialog> TakeDialogs() { return std::exchange(dialogs_, {}); }
    std::vector<std::string> TakeShellRequests() { return std::exchange(shell_, {}); }

    std::unique_ptr<ohmira::TForm5> form_;
    std::vector<RecordedDialog> dialogs_;
    std::vector<std::string> shell_;
};
