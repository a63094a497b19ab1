// Thousands of random user events on the real window, each checked against a model of what the
// pages must show. The seed is printed; OHMIRA_SOAK_SEED replays one, OHMIRA_SOAK_EVENTS sets
// the count.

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

#ifndef OHMIRA_SOAK_DEFAULT_EVENTS
#define OHMIRA_SOAK_DEFAULT_EVENTS 20000
#endif

using namespace ohmira;
using test::Key;

namespace {

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? std::strtoull(value, nullptr, 10) : fallback;
}

std::string WithFullStop(std::string message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
    return message;
}

// The text in lower case, for the letters the soak can type and the lists hold.
std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    const std::pair<const char*, const char*> czech[] = {
        {"Č", "č"}, {"Ř", "ř"}, {"Š", "š"}, {"Ž", "ž"}, {"Ý", "ý"}, {"Á", "á"},
        {"Í", "í"}, {"É", "é"}, {"Ě", "ě"}, {"Ú", "ú"}, {"Ů", "ů"}};
    for (const auto& [upper, lower] : czech) {
        for (std::size_t at = text.find(upper); at != std::string::npos; at = text.find(upper, at))
            text.replace(at, std::string(upper).size(), lower);
    }
    return text;
}

// The entry that a text names, ignoring case, or -1.
int NamedEntry(const TComboBox& list, const std::string& text) {
    for (int i = 0; i < list.ItemCount(); ++i) {
        if (Lower(list.Item(i)) == Lower(text)) return i;
    }
    return -1;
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
        edit3 = sizing.currentText.value_or("");
        edit4 = sizing.breakerText.value_or("");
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

// Counts a control's change events while it lives, and keeps what the control showed at each;
// the handler runs as before.
template <typename Control>
class Watch {
public:
    explicit Watch(Control& control) : control_(control), handler_(control.OnChange) {
        control.OnChange = [this] {
            texts.push_back(control_.Text());
            handler_();
        };
    }
    ~Watch() { control_.OnChange = handler_; }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    std::vector<std::string> texts;

private:
    Control& control_;
    TNotifyEvent handler_;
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

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    std::string RandomKeyText() {
        static const char* const keys[] = {"0", "1", "2", "3", "5", "7", "9", ",", ".", "-",
                                           "+", "e", "E", " ", "x", "$", "a", "½", "٣", "č"};
        return keys[Pick(static_cast<int>(std::size(keys)))];
    }

    // Mostly short texts; now and then one at or beyond the field's 32,767-character limit.
    std::string RandomPaste() {
        switch (Pick(20)) {
            case 0:
                return std::string(32767, '9');
            case 1:
                return std::string(static_cast<std::size_t>(Pick(40000)), '1');
            case 2:
            case 3:
                return "1E" + std::to_string(Pick(5000));
            case 4:
            case 5:
                return std::to_string(Pick(100000));
            default:
                return std::to_string(Pick(1000)) + (Pick(2) == 0 ? "," : ".") +
                       std::to_string(Pick(100));
        }
    }

    // A mouse pick of any entry; gives the row.
    int PickRandomlyWithMouse(TComboBox& list, int count) {
        const int row = Pick(count);
        action_ = "mouse pick " + list.Name() + " row " + std::to_string(row);
        test::PickWithMouse(list, row);
        return row;
    }

    // One arrow key on the closed list; gives the row it moved to, or -1 when it could not move.
    int PressArrow(TComboBox& list, int current, int count) {
        test::Focus(list);
        const bool down = Pick(3) != 0;
        test::Press(down ? Key::Down : Key::Up);
        const int row = down ? current + 1 : current - 1;
        action_ = std::string(down ? "Down" : "Up") + " on " + list.Name() + " from " +
                  std::to_string(current);
        return row >= 0 && row < count ? row : -1;
    }

    // One keystroke or paste in a field; gives its text after it and how many change events
    // the field fired (a paste over the same text still fires one).
    std::pair<int, std::string> EditField(TEdit& field, int page) {
        ShowPage(page);
        test::Focus(field);
        const std::string before = field.Text();
        Watch<TEdit> watch(field);
        test::SetCursorPosition(field, Pick(test::TextLength(field) + 1));
        switch (Pick(8)) {
            case 0:
                test::Press(Key::Backspace);
                break;
            case 1:
                test::Press(Key::Delete);
                break;
            case 2:
                test::SetClipboard(RandomPaste());
                if (Pick(3) != 0) test::SelectAll(field);
                test::Press(Key::Paste);
                break;
            default:
                test::Type(RandomKeyText());
        }
        const std::string after = field.Text();
        action_ =
            field.Name() + ": '" + before.substr(0, 40) + "' -> '" + after.substr(0, 40) + "'";
        return {static_cast<int>(watch.texts.size()), after};
    }

    void Step() {
        switch (Pick(12)) {
            case 0:
            case 1: {
                const auto [changes, after] = EditField(Form().Edit1, 1);
                for (int i = 0; i < changes; ++i)
                    model_.Converted(model_.edit2, after, DiameterToSection);
                model_.edit1 = after;
                break;
            }
            case 2:
            case 3: {
                const auto [changes, after] = EditField(Form().Edit2, 1);
                for (int i = 0; i < changes; ++i)
                    model_.Converted(model_.edit1, after, SectionToDiameter);
                model_.edit2 = after;
                break;
            }
            case 4:
            case 5: {
                const auto [changes, after] = EditField(Form().Edit5, 2);
                model_.edit5 = after;
                for (int i = 0; i < changes; ++i) model_.PowerChanged();
                break;
            }
            case 6: {  // a pick in the phase or load list
                ShowPage(2);
                const bool loadList = Pick(2) == 0;
                TComboBox& list = loadList ? Form().ComboBox1 : Form().ComboBox2;
                int& current = loadList ? model_.load : model_.phase;
                const int row =
                    Pick(10) == 0 ? PickRandomlyWithMouse(list, 2) : PressArrow(list, current, 2);
                if (row < 0) break;
                current = row;
                model_.ListChanged();
                break;
            }
            case 7: {  // typing into the phase or load list, then leaving it
                ShowPage(2);
                const bool loadList = Pick(2) == 0;
                int& notified = loadList ? model_.load : model_.phase;
                TComboBox& list = loadList ? Form().ComboBox1 : Form().ComboBox2;
                test::Focus(list);
                action_ = "typing in " + list.Name() + ":";
                for (int keys = 1 + Pick(3); keys > 0; --keys) {
                    // The list completes a typed beginning inline, so the text shown can hold
                    // more than was typed: what the user typed is the text the change reports.
                    Watch<TComboBox> watch(list);
                    if (Pick(3) == 0) {
                        test::Press(Key::Backspace);
                    } else {
                        test::Type(RandomKeyText());
                    }
                    action_ += " '" + list.Text() + "'";
                    for (const std::string& edited : watch.texts) {
                        notified = NamedEntry(list, edited);
                        model_.ListChanged();
                    }
                }
                // Leaving the list makes it take an entry that the text names, ignoring case.
                const std::string text = list.Text();
                const int named = NamedEntry(list, text);
                test::Focus(Form().Edit5);
                if (!text.empty() && named != -1 && named != notified) {
                    notified = named;
                    model_.ListChanged();
                }
                break;
            }
            case 8:
            case 9: {  // a conductor list
                ShowPage(3);
                const int which = Pick(4);
                TComboBox* lists[] = {&Form().ComboBox3, &Form().ComboBox4, &Form().ComboBox5,
                                      &Form().ComboBox6};
                const int count = which == 0 ? 2 : which == 1 ? model_.powerItems : 7;
                if (count == 0) break;
                int* current[] = {&model_.conductorPhase, &model_.power, &model_.breaker,
                                  &model_.section};
                const int row = Pick(10) == 0 ? PickRandomlyWithMouse(*lists[which], count)
                                              : PressArrow(*lists[which], *current[which], count);
                if (row < 0) break;
                if (row == *current[which] && !test::ReportsPickOfTheChosenEntry()) break;
                *current[which] = row;
                if (which == 0) {
                    model_.breaker = model_.section = model_.power = -1;
                    model_.powerItems = 7;
                } else {
                    const int selected = model_.powerItems == 0 && which != 1 ? -1 : row;
                    if (which != 1) model_.power = selected;
                    if (which != 2) model_.breaker = row;
                    if (which != 3) model_.section = row;
                }
                break;
            }
            case 10:
                ShowPage(Pick(4));
                break;
            default:  // the user changes the regional settings
                test::SetRegionalDecimalMark(Pick(2) == 0 ? ',' : '.');
                break;
        }
    }

    void Check(int event) {
        history_.push_back(action_);
        if (history_.size() > 8) history_.erase(history_.begin());
        const auto dialogs = TakeDialogs();
        ASSERT_EQ(dialogs, model_.dialogs) << "event " << event << ", seed " << seed_ << History();
        model_.dialogs.clear();
        const std::pair<const TEdit*, const std::string*> fields[] = {
            {&Form().Edit1, &model_.edit1},
            {&Form().Edit2, &model_.edit2},
            {&Form().Edit3, &model_.edit3},
            {&Form().Edit4, &model_.edit4},
            {&Form().Edit5, &model_.edit5}};
        for (const auto& [field, expected] : fields) {
            ASSERT_EQ(field->Text(), *expected)
                << field->Name() << " at event " << event << ", seed " << seed_ << History();
        }
        const std::pair<const TComboBox*, int> lists[] = {
            {&Form().ComboBox1, model_.load},           {&Form().ComboBox2, model_.phase},
            {&Form().ComboBox3, model_.conductorPhase}, {&Form().ComboBox4, model_.power},
            {&Form().ComboBox5, model_.breaker},        {&Form().ComboBox6, model_.section}};
        for (const auto& [list, expected] : lists) {
            ASSERT_EQ(list->ItemIndex(), expected)
                << list->Name() << " at event " << event << ", seed " << seed_ << History();
        }
        ASSERT_EQ(Form().ComboBox4.ItemCount(), model_.powerItems) << "event " << event;
    }

    std::string History() const {
        std::string out;
        for (const auto& a : history_) out += "\n  " + a;
        return out;
    }

    std::string action_;  // what the last event did, for the failure message
    std::vector<std::string> history_;
    std::uint64_t seed_ = 0;
    std::mt19937_64 rng_;
    Model model_;
};

}  // namespace

TEST_F(Soak, RandomUserEventsKeepEveryFieldRight) {
    const auto events =
        static_cast<int>(EnvNumber("OHMIRA_SOAK_EVENTS", OHMIRA_SOAK_DEFAULT_EVENTS));
    for (int event = 0; event < events; ++event) {
        Step();
        Check(event);
        // Between two user events the loop runs what the first one left behind (its zero
        // timers among them), as it does for a user however fast.
        test::ProcessEvents();
        if (HasFatalFailure()) return;
    }
    std::printf("soak: %d events checked\n", events);
}
