#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "core/NumberText.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "platform/qt/ControlImpl.h"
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

// What the system sends when the user changes the regional settings.
inline void AnnounceRegionalChange() {
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
}

// A fresh main window for each test, with the boxes and the shell requests recorded.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ohmira::SetLocaleDecimalMark(',');
        ohmira::SetDialogHook([this](ohmira::DialogKind kind, const std::string& text) {
            dialogs_.push_back({kind, text, MainWindowVisible()});
        });
        ohmira::SetShellHook([this](const std::string& address) { shell_.push_back(address); });
        form_ = std::make_unique<ohmira::TForm5>();
        ohmira::Form5 = form_.get();
        form_->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    }

    void TearDown() override {
        form_.reset();
        ohmira::Form5 = nullptr;
        ohmira::SetDialogHook({});
        ohmira::SetShellHook({});
    }

    static bool MainWindowVisible() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == "Form5" && widget->isVisible()) return true;
        }
        return false;
    }

    QWidget* Window() const { return form_->impl().Widget(); }

    template <typename Widget = QWidget>
    Widget* Find(const char* name) const {
        auto* widget = Window()->findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    struct Place {
        const char* name;
        QRect geometry;
    };

    // Every control stands where the layout puts it, relative to its page.
    void ExpectPlaces(std::initializer_list<Place> places) const {
        for (const Place& p : places) EXPECT_EQ(Find(p.name)->geometry(), p.geometry) << p.name;
    }

    // Every label shows its text exactly.
    void ExpectTexts(std::initializer_list<std::pair<const char*, const char*>> labels) const {
        for (const auto& [name, text] : labels) {
            EXPECT_EQ(Find<QLabel>(name)->text().toStdString(), text) << name;
        }
    }

    QLineEdit* Edit(const char* name) const { return Find<QLineEdit>(name); }
    QComboBox* Combo(const char* name) const { return Find<QComboBox>(name); }
    std::string Text(const char* name) const { return Edit(name)->text().toStdString(); }

    void ShowPage(int index) {
        if (form_->PageControl1.ActivePageIndex() == index) return;
        form_->PageControl1.SetActivePageIndex(index);
        QApplication::processEvents();
    }

    // Gives the field the keyboard focus as a click would.
    QLineEdit* Focus(const char* name) {
        QLineEdit* edit = Edit(name);
        edit->setFocus(Qt::MouseFocusReason);
        EXPECT_TRUE(edit->hasFocus()) << name;
        return edit;
    }

    // Replaces the field's text as the user would: select all, then type.
    void Retype(const char* name, const char* text) {
        QLineEdit* edit = Focus(name);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    // Opens the list's popup and clicks the entry.
    void PickWithMouse(const char* name, int row) {
        QComboBox* combo = Combo(name);
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        const QRect item = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
        EXPECT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }));
    }

    // Moves through the closed list with the arrow keys until the row is reached.
    void PickWithKeyboard(const char* name, int row) {
        QComboBox* combo = Combo(name);
        combo->setFocus(Qt::TabFocusReason);
        while (combo->currentIndex() < row) QTest::keyClick(combo, Qt::Key_Down);
        while (combo->currentIndex() > row) QTest::keyClick(combo, Qt::Key_Up);
    }

    std::vector<RecordedDialog> TakeDialogs() { return std::exchange(dialogs_, {}); }
    std::vector<std::string> TakeShellRequests() { return std::exchange(shell_, {}); }

    std::unique_ptr<ohmira::TForm5> form_;
    std::vector<RecordedDialog> dialogs_;
    std::vector<std::string> shell_;
};
