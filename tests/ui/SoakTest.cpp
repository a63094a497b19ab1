// Thousands of random user events on the real window, each checked against a model of what the
// pages must show. The seed is printed; OHMIRA_SOAK_SEED replays one, OHMIRA_SOAK_EVENTS sets
// the count.

#include <QApplication>
#include <QClipboard>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>

#include "UiFixture.h"
#include "core/BreakerSizing.h"
#include "core/ConductorTable.h"
#include "core/CrossSection.h"
#include "core/Exceptions.h"

using namespace ohmira;

namespace {

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? std::strtoull(value, nullptr, 10) : fallback;
}

std::string WithFullStop(std::string message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
    return message;
}

// What the pages must show, kept from the rules alone.
struct Model {
    std::string edit1 = "0", edit2 = "0", edit3 = "0", edit4 = "0", edit5 = "0";
    int load = -1, phase = -1;                                        // ComboBox1, ComboBox2
    int conductorPhase = -1, power = -1, breaker = -1, section = -1;  // ComboBox3..6
    int powerItems = 0;
    std::vector<RecordedDialog> dialogs;

    void Sizing() {
        const BreakerSizing sizing = SizeBreaker(phase, load, edit5);
        if (sizing.currentText) edit3 = *sizing.currentText;
        if (sizing.breakerText) edit4 = *sizing.breakerText;
    }

    void ListChanged() {
        try {
            if (load == -1 && ParseInteger(edit5) > 0)
                dialogs.push_back(Message("Vyberte typ spotřebiče!"));
            if (phase == -1 && ParseInteger(edit5) > 0)
                dialogs.push_back(Message("Vyberte počet fází!"));
            if (load != -1 && phase != -1) Sizing();
        } catch (const Exception& e) {
            dialogs.push_back(Error(WithFullStop(e.Message())));
        }
    }

    void PowerChanged() {
        if (load == -1) dialogs.push_back(Message("Vyberte typ spotřebiče!"));
        if (phase == -1) dialogs.push_back(Message("Vyberte počet fází!"));
        if (load != -1 && phase != -1) Sizing();
    }

    template <typename Convert>
    void Converted(std::string& target, const std::string& input, Convert convert) {
        try {
            target = convert(input);
        } catch (const Exception& e) {
            dialogs.push_back(Error(WithFullStop(e.Message())));
        }
    }
};

class Soak : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        TakeDialogs();
        seed_ = EnvNumber("OHMIRA_SOAK_SEED",
                          static_cast<std::uint64_t>(
                              std::chrono::steady_clock::now().time_since_epoch().count()));
        std::printf("soak seed %llu (replay with OHMIRA_SOAK_SEED=%llu)\n",
                    static_cast<unsigned long long>(seed_), static_cast<unsigned long long>(seed_));
        rng_.seed(seed_);
    }

    void TearDown() override {
        unsetenv("LC_ALL");
        UiTest::TearDown();
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    QString RandomKeyText() {
        static const char* const keys[] = {"0", "1", "2", "3", "5", "7", "9", ",", ".",
                                           "-", "+", "e", "E", " ", "x", "$", "a"};
        const int which = Pick(static_cast<int>(std::size(keys)) + 3);
        if (which == static_cast<int>(std::size(keys))) return QString::fromUtf8("½");
        if (which == static_cast<int>(std::size(keys)) + 1) return QString::fromUtf8("٣");
        if (which == static_cast<int>(std::size(keys)) + 2) return QString::fromUtf8("č");
        return QString::fromLatin1(keys[which]);
    }

    // Mostly short texts; now and then one at or beyond the field's 32,767-character limit.
    QString RandomPaste() {
        switch (Pick(20)) {
            case 0:
                return QString(32767, QChar('9'));
            case 1:
                return QString(Pick(40000), QChar('1'));
            case 2:
            case 3:
                return QString("1E") + QString::number(Pick(5000));
            case 4:
            case 5:
                return QString::number(Pick(100000));
            default:
                return QString("%1%2%3")
                    .arg(Pick(1000))
                    .arg(Pick(2) == 0 ? ',' : '.')
                    .arg(Pick(100));
        }
    }

    // The entry that a text names, ignoring case, or -1.
    static int NamedEntry(const QComboBox* combo, const QString& text) {
        for (int i = 0; i < combo->count(); ++i) {
            if (text.compare(combo->itemText(i), Qt::CaseInsensitive) == 0) return i;
        }
        return -1;
    }

    // A mouse pick of any entry; gives the row.
    int PickRandomlyWithMouse(const char* name, int count) {
        const int row = Pick(count);
        action_ = std::string("mouse pick ") + name + " row " + std::to_string(row);
        PickWithMouse(name, row);
        return row;
    }

    // One arrow key on the closed list; gives the row it moved to, or -1 when it could not move.
    int PressArrow(const char* name, int current, int count) {
        QComboBox* combo = Combo(name);
        combo->setFocus(Qt::TabFocusReason);
        const bool down = Pick(3) != 0;
        QTest::keyClick(combo, down ? Qt::Key_Down : Qt::Key_Up);
        const int row = down ? current + 1 : current - 1;
        action_ =
            std::string(down ? "Down" : "Up") + " on " + name + " from " + std::to_string(current);
        return row >= 0 && row < count ? row : -1;
    }

    // One keystroke or paste in a field; gives its text after it and how many change events
    // the field fired (a paste over the same text still fires one).
    std::pair<int, std::string> EditField(const char* name, int page) {
        ShowPage(page);
        QLineEdit* edit = Focus(name);
        const std::string before = edit->text().toStdString();
        int changes = 0;
        const auto counter =
            QObject::connect(edit, &QLineEdit::textChanged, [&changes] { ++changes; });
        edit->setCursorPosition(Pick(static_cast<int>(edit->text().size()) + 1));
        switch (Pick(8)) {
            case 0:
                QTest::keyClick(edit, Qt::Key_Backspace);
                break;
            case 1:
                QTest::keyClick(edit, Qt::Key_Delete);
                break;
            case 2:
                QApplication::clipboard()->setText(RandomPaste());
                if (Pick(3) != 0) edit->selectAll();
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
                break;
            default:
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, RandomKeyText(), {});
        }
        action_ = std::string(name) + ": '" + before.substr(0, 40) + "' -> '" +
                  edit->text().toStdString().substr(0, 40) + "'";
        QObject::disconnect(counter);
        return {changes, edit->text().toStdString()};
    }

    void Step() {
        switch (Pick(12)) {
            case 0:
            case 1: {
                const auto [changes, after] = EditField("Edit1", 1);
                for (int i = 0; i < changes; ++i)
                    model_.Converted(model_.edit2, after, DiameterToSection);
                model_.edit1 = after;
                break;
            }
            case 2:
            case 3: {
                const auto [changes, after] = EditField("Edit2", 1);
                for (int i = 0; i < changes; ++i)
                    model_.Converted(model_.edit1, after, SectionToDiameter);
                model_.edit2 = after;
                break;
            }
            case 4:
            case 5: {
                const auto [changes, after] = EditField("Edit5", 2);
                model_.edit5 = after;
                for (int i = 0; i < changes; ++i) model_.PowerChanged();
                break;
            }
            case 6: {  // a pick in the phase or load list
                ShowPage(2);
                const bool loadList = Pick(2) == 0;
                const char* name = loadList ? "ComboBox1" : "ComboBox2";
                int& current = loadList ? model_.load : model_.phase;
                const int row =
                    Pick(10) == 0 ? PickRandomlyWithMouse(name, 2) : PressArrow(name, current, 2);
                if (row < 0) break;
                current = row;
                model_.ListChanged();
                break;
            }
            case 7: {  // typing into the phase or load list, then leaving it
                ShowPage(2);
                const bool loadList = Pick(2) == 0;
                int& notified = loadList ? model_.load : model_.phase;
                QComboBox* combo = Combo(loadList ? "ComboBox1" : "ComboBox2");
                QLineEdit* typed = combo->lineEdit();
                typed->setFocus(Qt::MouseFocusReason);
                action_ = "typing in " + combo->objectName().toStdString() + ":";
                // The list completes a typed beginning inline, so the text shown can hold more
                // than was typed (and, with the cursor inside, replace what followed it): what
                // the user typed is the text the line edit reports as edited.
                std::optional<QString> edited;
                const QMetaObject::Connection recorder =
                    QObject::connect(typed, &QLineEdit::textEdited,
                                     [&edited](const QString& text) { edited = text; });
                for (int keys = 1 + Pick(3); keys > 0; --keys) {
                    edited.reset();
                    if (Pick(3) == 0) {
                        QTest::keyClick(typed, Qt::Key_Backspace);
                    } else {
                        QTest::sendKeyEvent(QTest::Click, typed, Qt::Key_unknown, RandomKeyText(),
                                            {});
                    }
                    action_ += " '" + typed->text().toStdString() + "'";
                    if (!edited) continue;
                    notified = NamedEntry(combo, *edited);
                    model_.ListChanged();
                }
                QObject::disconnect(recorder);
                // Leaving the list makes it take an entry that the text names, ignoring case.
                const QString text = typed->text();
                const int named = NamedEntry(combo, text);
                Focus("Edit5");
                if (!text.isEmpty() && combo->itemText(notified) != text && named != -1 &&
                    named != notified) {
                    notified = named;
                    model_.ListChanged();
                }
                break;
            }
            case 8:
            case 9: {  // a conductor list
                ShowPage(3);
                const int list = Pick(4);
                const char* names[] = {"ComboBox3", "ComboBox4", "ComboBox5", "ComboBox6"};
                const int count = list == 0 ? 2 : list == 1 ? model_.powerItems : 7;
                if (count == 0) break;
                int* current[] = {&model_.conductorPhase, &model_.power, &model_.breaker,
                                  &model_.section};
                const int row = Pick(10) == 0 ? PickRandomlyWithMouse(names[list], count)
                                              : PressArrow(names[list], *current[list], count);
                if (row < 0) break;
                *current[list] = row;
                if (list == 0) {
                    model_.breaker = model_.section = model_.power = -1;
                    model_.powerItems = 7;
                } else {
                    const int selected = model_.powerItems == 0 && list != 1 ? -1 : row;
                    if (list != 1) model_.power = selected;
                    if (list != 2) model_.breaker = row;
                    if (list != 3) model_.section = row;
                }
                break;
            }
            case 10:
                ShowPage(Pick(4));
                break;
            default: {  // the user changes the regional settings
                const bool comma = Pick(2) == 0;
                setenv("LC_ALL", comma ? "cs_CZ.UTF-8" : "C", 1);
                AnnounceRegionalChange();
                break;
            }
        }
    }

    void Check(int event) {
        history_.push_back(action_);
        if (history_.size() > 8) history_.erase(history_.begin());
        const auto dialogs = TakeDialogs();
        ASSERT_EQ(dialogs, model_.dialogs) << "event " << event << ", seed " << seed_ << History();
        model_.dialogs.clear();
        const std::pair<const char*, const std::string*> fields[] = {{"Edit1", &model_.edit1},
                                                                     {"Edit2", &model_.edit2},
                                                                     {"Edit3", &model_.edit3},
                                                                     {"Edit4", &model_.edit4},
                                                                     {"Edit5", &model_.edit5}};
        for (const auto& [name, expected] : fields) {
            ASSERT_EQ(Text(name), *expected) << name << " at event " << event << ", seed " << seed_;
        }
        const std::pair<const char*, int> lists[] = {
            {"ComboBox1", model_.load},           {"ComboBox2", model_.phase},
            {"ComboBox3", model_.conductorPhase}, {"ComboBox4", model_.power},
            {"ComboBox5", model_.breaker},        {"ComboBox6", model_.section}};
        for (const auto& [name, expected] : lists) {
            ASSERT_EQ(Combo(name)->currentIndex(), expected)
                << name << " at event " << event << ", seed " << seed_ << History();
        }
        ASSERT_EQ(Combo("ComboBox4")->count(), model_.powerItems) << "event " << event;
    }

    std::string action_;  // what the last event did, for the failure message
    std::vector<std::string> history_;

    std::string History() const {
        std::string out;
        for (const auto& a : history_) out += "\n  " + a;
        return out;
    }
    std::uint64_t seed_ = 0;
    std::mt19937_64 rng_;
    Model model_;
};

}  // namespace

TEST_F(Soak, RandomUserEventsKeepEveryFieldRight) {
    const auto events = static_cast<int>(EnvNumber("OHMIRA_SOAK_EVENTS", 20000));
    for (int event = 0; event < events; ++event) {
        Step();
        Check(event);
        // Between two user events the loop runs what the first one left behind (its zero
        // timers among them), as it does for a user however fast.
        QApplication::processEvents();
        if (HasFatalFailure()) return;
    }
    std::printf("soak: %d events checked\n", events);
}
