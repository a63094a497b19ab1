#pragma once

// What a control holds on the web side; seen only by the web backend and its seam. Every control
// is a DOM element (layer.js keeps them by number), made with the control: elements are cheap.

#include <functional>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/Layout.h"
#include "platform/TypedList.h"
#include "platform/web/Dom.h"

namespace ohmira {

struct FormImpl;
struct LabelImpl;

struct TControl::Impl {
    virtual ~Impl();

    std::string name;
    TControl* control = nullptr;
    Impl* container = nullptr;  // the page, page control or form it sits in
    FormImpl* form = nullptr;   // the form it belongs to (itself for a form)
    int element = 0;            // its element in the DOM
    int inner = 0;              // the element its controls go into (a container's)

    Box designed;  // in CSS pixels, as the layout gives it
    bool placed = false;
    TAlign align = TAlign::alNone;
    TFont font;
    bool fontSet = false;
    std::vector<LabelImpl*> namedBy;  // the labels that name this control
    std::vector<Impl*> tabOrder;      // of a container's controls, as it was set

    // What the user did to its element.
    virtual void Handle(const dom::Event&) {}
    // Where the control stands, given its place in the layout.
    virtual Box Fit(const Box& box) { return box; }
    // Another control of the form is going: no reference to it may stay.
    virtual void Forget(const Impl& other);
};

struct LabelImpl final : TControl::Impl {
    std::string caption;
    bool wordWrap = false;
    TAlignment alignment = TAlignment::taLeftJustify;
    Impl* focusControl = nullptr;

    void Handle(const dom::Event& event) override;
    Box Fit(const Box& box) override;
    void Forget(const Impl& other) override;
};

struct EditImpl final : TControl::Impl {
    void Handle(const dom::Event& event) override;
};

struct ButtonImpl final : TControl::Impl {
    void Handle(const dom::Event& event) override;
};

struct ImageImpl final : TControl::Impl {
    TJPEGImage picture;
    TPictureMode mode = TPictureMode::Plain;
    bool shown = false;  // the data went to the element

    void Show();
};

struct ListImpl final : TControl::Impl, private TypedListView {
    TComboBoxStyle style = TComboBoxStyle::csDropDownList;
    int itemHeight = 0;
    std::vector<std::u16string> items;
    int index = -1;     // the selection
    int reported = -1;  // the entry the list showed after the last reported change
    bool dropped = false;
    int highlighted = -1;
    std::string textBeforeDrop;
    TypedListController typing{*this};

    bool Typed() const { return style == TComboBoxStyle::csDropDown; }
    void SetItems();
    // Selects an entry and shows its text, without a change.
    void SelectShowing(int entry);
    void ReportPick(int entry);
    void Handle(const dom::Event& event) override;

private:
    void Key(int key, int character);
    void OpenDropDown();
    void CloseDropDown(bool picked);

    std::vector<std::u16string> Items() const override { return items; }
    std::u16string Text() const override;
    int Cursor() const override;
    int Selected() const override { return index; }
    void SelectKeepingText(int entry) override;
    void SelectShowingText(int entry) override { SelectShowing(entry); }
    void ShowCompletion(const InlineCompletion& completion) override;
    bool ReportChange() override;
};

struct PageImpl final : TControl::Impl {};

struct PageControlImpl final : TControl::Impl {
    std::vector<PageImpl*> pages;
    int active = 0;

    void Forget(const Impl& other) override;
    void Handle(const dom::Event& event) override;
    void ShowPage(int page, bool focus);
};

struct FormImpl final : TControl::Impl {
    std::string caption;
    Extent clientSize;
    bool shown = false;
    bool tearingDown = false;
    std::vector<Impl*> controls;  // every control of the form, in the order they were made

    void LayOut();
};

// Gives the control its element and makes it known by it, for its events.
void Register(TControl::Impl& control, int element);
// Puts the control where the layout and its kind want it.
void Place(TControl::Impl& control);
// The height of a line of text at the given size, as the layer's style sets it.
inline int LineHeight(int pixels) { return (pixels * 6 + 2) / 5; }
std::string Narrow(const std::u16string& text);
std::u16string Widen(const std::string& text);

// The forms that exist, the first made first.
std::vector<FormImpl*>& LiveForms();
// The control an element belongs to, or nullptr.
TControl::Impl* ImplOf(int element);
// A control's events reach its handlers only while its form stands.
bool Live(const TControl::Impl* control);

// Takes every event queued and hands each to the control it is for; a box's closing and the
// timers' ticks go where they belong.
void Pump();
// Waits (handing the browser its turn) until something is queued or the time is up, then pumps.
void WaitAndPump(int milliseconds);
// Whether the box has been closed since it opened.
bool BoxClosed(int box);
// A timer whose tick runs from the loops above until it returns false; it never runs inside
// itself.
void StartTicks(int milliseconds, std::function<bool()> tick);

}  // namespace ohmira
