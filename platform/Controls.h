#pragma once

// The window classes the program is written against: a form with a page control, pages,
// labels, text fields, lists, a button with a glyph and pictures. Plain types only, so that a
// backend over another toolkit can implement them as they stand.
//
// Events: a field's OnChange fires on every change of its text, the program's own writes
// included; a list's OnChange fires when the user picks an entry or edits its typed text, never
// when the program sets the selection or refills the list. Every event runs through Dispatch,
// so an Exception that a handler lets escape is shown in the error box.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"

namespace ohmira {

class TWinControl;
// What the control was told, and the rules on it (Model.h).
struct ControlModel;

class TControl {
public:
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;
    virtual ~TControl();

    const std::string& Name() const;
    void SetBounds(int left, int top, int width, int height);
    void SetAlign(TAlign align);
    TAlign Align() const;
    void SetFont(const TFont& font);
    const TFont& Font() const;
    void SetCursor(TCursor cursor);
    // A control without a tab stop can still take the focus by a click.
    void SetTabStop(bool tabStop);
    bool Focused() const;
    void SetFocus();
    bool Visible() const;

    ControlModel& impl() const { return *impl_; }

protected:
    TControl(std::string name, std::unique_ptr<ControlModel> impl);

private:
    std::unique_ptr<ControlModel> impl_;
};

class TWinControl : public TControl {
public:
    // The order in which Tab moves through the given controls of this container.
    void SetTabOrder(const std::vector<TControl*>& order);

protected:
    using TControl::TControl;
};

class TLabel : public TControl {
public:
    TLabel(TWinControl& parent, std::string name);

    void SetCaption(std::string_view caption);
    std::string Caption() const;
    void SetWordWrap(bool wordWrap);
    void SetAlignment(TAlignment alignment);
    // The label names this control for the keyboard and for screen readers.
    void SetFocusControl(TControl& control);
    // The label stands for this web address: a browser shows it as a link, which the keyboard
    // reaches and a screen reader calls one; a desktop shows the label as it is. OnClick (and
    // Enter on the link) is what opens it.
    void SetLink(std::string_view address);

    TNotifyEvent OnClick;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
};

class TEdit : public TControl {
public:
    TEdit(TWinControl& parent, std::string name);

    std::string Text() const;
    void SetText(std::string_view text);
    void SetReadOnly(bool readOnly);
    // A field for a number: a touch screen offers its keypad with a decimal mark. Only a hint,
    // for a backend that has such keypads; the field still takes whatever is typed or pasted.
    void SetNumericHint(bool numeric);

    TNotifyEvent OnChange;
};

class TComboBox : public TControl {
public:
    TComboBox(TWinControl& parent, std::string name, TComboBoxStyle style);

    // Neither of these fires OnChange.
    void Clear();
    void AddItems(const std::vector<std::string_view>& items);
    int ItemCount() const;
    std::string Item(int index) const;
    int ItemIndex() const;  // -1 when nothing is selected
    void SetItemIndex(int index);
    std::string Text() const;
    void SetText(std::string_view text);
    void SetItemHeight(int height);

    TNotifyEvent OnChange;
};

class TBitBtn : public TControl {
public:
    TBitBtn(TWinControl& parent, std::string name);

    void SetCaption(std::string_view caption);
    // The glyph at 96 dpi, and the same drawing for denser screens (2x, 3x).
    void SetGlyph(const TPngImage& glyph, std::vector<TPngImage> denser = {});

    TNotifyEvent OnClick;
};

class TImage : public TControl {
public:
    TImage(TWinControl& parent, std::string name);

    void SetPicture(const TJPEGImage& picture, TPictureMode mode);
};

class TPageControl;

class TTabSheet : public TWinControl {
public:
    TTabSheet(TPageControl& pageControl, std::string name, std::string_view caption);
};

class TPageControl : public TWinControl {
public:
    TPageControl(TWinControl& parent, std::string name);

    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    int PageCount() const;
};

class TForm : public TWinControl {
public:
    explicit TForm(std::string name);
    ~TForm() override;

    void SetCaption(std::string_view caption);
    void SetClientSize(int width, int height);
    void SetPosition(TPosition position);
    void SetIcon(const std::vector<TPngImage>& sizes);
    void Show();
    void Close();
};

}  // namespace ohmira
