/*
 * Puts Qt widgets behind the toolkit-neutral controls and carries settings in, values out and
 * events back. Constructing a control stores a closure that can make its widget, and the setters
 * that touch a widget queue closures in the DeferredBuild that a form shares with its controls.
 * The first read of a widget, or showing the form, makes the widgets in creation order and replays
 * the queue; after that, settings run at once. User actions travel the other way, from Qt signals
 * or event overrides through Dispatch to the handlers on the owning control. A container therefore
 * has to be constructed before what it holds.
 */
#include "platform/Controls.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Dispatch.h"
#include "platform/Icons.h"
#include "platform/Jpeg.h"
#include "platform/Layout.h"
#include "platform/TypedList.h"
#include "platform/qt/ControlImpl.h"
#include "platform/qt/Seam.h"

namespace ohmira {

namespace {

// Dynamic property through which SetAlign tells FormWidget::resizeEvent how a child is aligned. A
// child without it gives an invalid QVariant, which toInt reads as 0.
const char* const kAlignProperty = "ohmiraAlign";

// The length is passed along because a string_view need not end in a zero.
QString ToQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromQt(const QString& text) { return text.toStdString(); }

// Two TColor values are markers for system colours, looked up in the palette at the moment of the
// call; systemRole matters only to clWindowText. Other values are read as 0xRRGGBB, so 0xFF0000 is
// pure red.
QColor ToQColor(TColor color, QPalette::ColorRole systemRole) {
    if (color == clWindowText) return QGuiApplication::palette().color(systemRole);
    if (color == clBtnFace) return QGuiApplication::palette().color(QPalette::Button);
    return QColor::fromRgb(color);
}

// A top-level window that places its top- and bottom-aligned children on every resize.
class FormWidget : public QWidget {
public:
    // Closing only hides the window. The widget belongs to its TControl, whose destructor deletes
    // it, and the form can be shown again.
    FormWidget() { setAttribute(Qt::WA_DeleteOnClose, false); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // Two parallel lists: entry i of both, and of the boxes computed below, is the same child.
        // Unaligned children stay in them so that the indexes keep matching.
        std::vector<QWidget*> children;
        std::vector<Aligned> aligned;
        // Written with this-> because the local vector hides QObject::children(). That list also
        // holds objects that are no widgets, which the cast filters out.
        for (QObject* object : this->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child == nullptr) continue;
            children.push_back(child);
            aligned.push_back(
                {static_cast<TAlign>(child->property(kAlignProperty).toInt()), child->height()});
        }
        const std::vector<Box> boxes = StackAligned({width(), height()}, aligned);
        for (std::size_t i = 0; i < children.size(); ++i) {
            // An unaligned child keeps the geometry that SetBounds gave it.
            if (aligned[i].align == TAlign::alNone) continue;
            const Box& box = boxes[i];
            children[i]->setGeometry(box.left, box.top, box.width, box.height);
        }
    }
};

// A label that works out its real rectangle from the designed one and passes mouse events to its
// TLabel. The setters that change its text, font, wrapping, alignment or named control call Fit()
// afterwards.
class LabelWidget : public QLabel {
public:
    explicit LabelWidget(QWidget* parent, TLabel& owner) : QLabel(parent), owner_(owner) {}

    // The designed rectangle is kept apart from the current geometry, so each fit starts from the
    // same place and repeated fits do not add up.
    void SetDesigned(const QRect& place) {
        designed_ = place;
        Fit();
    }

    // Measuring text is costly, so a hidden label waits until it is shown.
    void Fit() {
        // No bounds have been set yet, or they have no area: there is nothing to fit into.
        if (designed_.isEmpty()) return;
        // A label also counts as hidden while its page or form is. showEvent makes up for the
        // skipped fit, since the widget is already marked visible by then.
        if (!isVisible()) {
            fitPending_ = true;
            return;
        }
        fitPending_ = false;
        // A wrapped label has no single-line size to offer, so it skips the costly sizeHint() and
        // passes the invalid QSize, which is -1 by -1.
        const QSize text = wordWrap() ? QSize() : sizeHint();
        const QWidget* named = buddy();
        // Qualified: inside a QFrame, Box names one of its shapes.
        const ohmira::Box namedBox =
            named != nullptr ? ohmira::Box{named->x(), named->y(), named->width(), named->height()}
                             : ohmira::Box{};
        LabelLook look;
        look.text = {text.width(), text.height()};
        look.wordWrap = wordWrap();
        look.rightAligned = (alignment() & Qt::AlignRight) != 0;
        // Coordinates are relative to the parent, so the named control's box can be compared with
        // the label's only when both have the same parent. The pointer refers to a local, which
        // lives until the end of this call.
        look.named =
            named != nullptr && named->parentWidget() == parentWidget() ? &namedBox : nullptr;
        const ohmira::Box box =
            FitLabel({designed_.x(), designed_.y(), designed_.width(), designed_.height()}, look);
        const QRect fitted(box.left, box.top, box.width, box.height);
        if (geometry() != fitted) setGeometry(fitted);
    }

protected:
    void showEvent(QShowEvent* event) override {
        QLabel::showEvent(event);
        if (fitPending_) Fit();
    }

    void enterEvent(QEnterEvent* event) override {
        QLabel::enterEvent(event);
        Dispatch(owner_.OnMouseEnter);
    }
    void leaveEvent(QEvent* event) override {
        QLabel::leaveEvent(event);
        Dispatch(owner_.OnMouseLeave);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        // Only a release of the left button over the label counts as a click; dragging off before
        // letting go cancels it.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            Dispatch(owner_.OnClick);
        }
    }

private:
    TLabel& owner_;
    QRect designed_;
    bool fitPending_ = false;
};

// Paints a JPEG through two caches: image_ holds the decoded picture in full size, scaled_ the
// copy for the current widget size and pixel ratio.
class ImageWidget : public QWidget {
public:
    using QWidget::QWidget;

    // Empties both caches, so the next paint decodes the new picture and scales it afresh.
    void SetPicture(const TJPEGImage& picture, TPictureMode mode) {
        picture_ = picture;
        mode_ = mode;
        decoded_ = false;
        image_ = QImage();
        scaled_ = QPixmap();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Decoding waits for the first paint: a page that is never shown costs nothing.
        if (!decoded_) {
            // Set before the attempt, so data that cannot be decoded is tried once and not again
            // on each repaint; the widget then paints nothing.
            decoded_ = true;
            if (auto decoded = DecodeJpeg(picture_.data, picture_.size)) {
                // The rows are packed, so the row length is given: at a width of 5 it is 15 bytes,
                // where QImage would otherwise assume 16. This QImage only borrows the buffer,
                // which goes with decoded at the end of the block, hence the copy().
                image_ = QImage(decoded->rgb.data(), decoded->width, decoded->height,
                                decoded->width * 3, QImage::Format_RGB888)
                             .copy();
            }
        }
        if (image_.isNull()) return;
        const Extent fit =
            FitPicture(mode_, {image_.width(), image_.height()}, {width(), height()});
        const QSize target(fit.width, fit.height);
        // The cache is kept in device pixels: a fit of 200 by 100 at a ratio of 1.5 needs a pixmap
        // of 300 by 150. Setting the same ratio on the pixmap makes it draw at 200 by 100 again. A
        // resize or a move to a screen with another ratio fails this test and scales anew.
        if (scaled_.size() != target * devicePixelRatioF()) {
            scaled_ = QPixmap::fromImage(image_.scaled(
                target * devicePixelRatioF(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            scaled_.setDevicePixelRatio(devicePixelRatioF());
        }
        QPainter painter(this);
        painter.drawPixmap(0, 0, scaled_);
    }

private:
    TJPEGImage picture_;
    TPictureMode mode_ = TPictureMode::Plain;
    bool decoded_ = false;
    QImage image_;
    QPixmap scaled_;
};

// Lists keep the item height they were given, but never cut the text of an entry; the drop-down
// is built only when it is first opened.
class ItemHeightDelegate;

class ComboWidget : public QComboBox {
public:
    using QComboBox::QComboBox;

    // Read when the drop-down is first opened, so it has to be set before then; 0 leaves Qt's own
    // item height.
    void SetItemHeight(int height) { itemHeight_ = height; }
    void showPopup() override;

private:
    int itemHeight_ = 0;
    bool delegateSet_ = false;
};

// Lists keep the item height they were given, but never cut the text of an entry.
class ItemHeightDelegate : public QStyledItemDelegate {
public:
    ItemHeightDelegate(QObject* parent, int height)
        : QStyledItemDelegate(parent), height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The item view draws a pixel of margin above and below the text.
        size.setHeight(EntryHeight(height_, option.fontMetrics.height() + 2));
        return size;
    }

private:
    int height_;
};

void ComboWidget::showPopup() {
    // The delegate is installed once. Setting it makes Qt create the drop-down, which is why it
    // waits until here. QComboBox does not take ownership of a delegate, so the combo is given as
    // its parent to delete it.
    if (itemHeight_ > 0 && !delegateSet_) {
        delegateSet_ = true;
        setItemDelegate(new ItemHeightDelegate(this, itemHeight_));
    }
    QComboBox::showPopup();
}

}  // namespace

// The waiting room of one form. Until built is set, controls and steps collect here; Build()
// empties both, and the object then serves as a flag that settings can run directly. It is held by
// shared_ptr, so a control can still ask it while being destroyed, whichever goes first.
struct DeferredBuild {
    struct Step {
        std::function<void()> run;
        // The step's own control and the others it touches. Drop() only compares these pointers.
        std::vector<const TControl::Impl*> reaches;
    };

    bool built = false;
    // TEdit reads this to keep replayed writes from calling OnChange.
    bool replaying = false;                 // the recorded settings are being applied
    std::vector<TControl::Impl*> controls;  // in the order they were created
    std::vector<Step> steps;

    void Build() {
        if (built) return;
        // Set before any widget is made: Make() asks the container for its widget, and with built
        // still false a missing one would start a second build from inside the first.
        built = true;
        // Containers are created before their controls, so every host exists when it is asked.
        for (TControl::Impl* control : controls) Make(*control);
        controls.clear();
        std::vector<Step> pending;
        // Taken out of the member before running, so the loop walks a list that nothing else can
        // change. A setting made from inside a step runs at once, because built is already true.
        pending.swap(steps);
        replaying = true;
        for (Step& step : pending) step.run();
        replaying = false;
    }

    // Makes one widget inside its container's. Besides Build(), the TControl constructor calls it
    // for a control added to a form that is already built.
    static void Make(TControl::Impl& control) {
        QWidget* host = control.container != nullptr ? control.container->impl().Widget() : nullptr;
        control.widget = control.make(host);
        control.widget->setObjectName(QString::fromStdString(control.name));
        // A widget is made only once, so the closure and what it captured can go.
        control.make = nullptr;
    }

    // Forgets a control that goes before its widget was built, with every setting that reaches it.
    void Drop(const TControl::Impl* control) {
        controls.erase(std::remove(controls.begin(), controls.end(), control), controls.end());
        // The closures hold plain pointers and references to controls, so one that touches a
        // destroyed control must not run. The step goes as a whole: a recorded tab order over
        // three controls disappears when one of them does.
        steps.erase(std::remove_if(steps.begin(), steps.end(),
                                   [control](const Step& step) {
                                       return std::find(step.reaches.begin(), step.reaches.end(),
                                                        control) != step.reaches.end();
                                   }),
                    steps.end());
    }
};

// The first request builds the widgets of the whole form, not just this one. If Qt has since
// deleted the widget along with its parent, the QPointer is null and null is returned; no second
// widget is made.
QWidget* TControl::Impl::Widget() {
    if (widget == nullptr && !build->built) build->Build();
    return widget;
}

namespace {

QWidget* WidgetOf(const TControl& control) { return control.impl().Widget(); }

}  // namespace

QWidget* seam::WidgetOf(const TControl& control) { return control.impl().Widget(); }

// Null when the control has no line of text: a list that is not editable, or a widget that is
// neither a combo nor a line edit.
QLineEdit* seam::LineOf(const TControl& control) {
    QWidget* widget = control.impl().Widget();
    if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->lineEdit();
    return qobject_cast<QLineEdit*>(widget);
}

namespace {

template <typename Widget>
Widget* As(const TControl& control) {
    // Unchecked cast: Widget must be the class that the control's make closure creates, or a base
    // of it.
    return static_cast<Widget*>(WidgetOf(control));
}

// Applies a setting to the control's widget now, or when its form's widgets are built; it names
// every other control it reaches, so that it is dropped with any of them. Only a recorded
// setting is wrapped up, so a write to a shown window (each keystroke's result) costs nothing more.
template <typename Setting>
void Apply(const TControl& control, Setting&& step,
           const std::vector<const TControl*>& others = {}) {
    // The step may run long after the caller has returned, so it must capture its values by copy;
    // the setters taking a string_view convert it to a QString first for that reason.
    DeferredBuild& build = *control.impl().build;
    if (build.built) {
        step();
        return;
    }
    DeferredBuild::Step recorded{std::forward<Setting>(step), {&control.impl()}};
    for (const TControl* other : others) recorded.reaches.push_back(&other->impl());
    build.steps.push_back(std::move(recorded));
}

// The new control joins its container's build. The container is held by address and is asked for
// its widget when this control's is made, so it has to be there until then.
std::unique_ptr<TControl::Impl> Child(const TWinControl& container,
                                      std::function<QWidget*(QWidget*)> make) {
    auto impl = std::make_unique<TControl::Impl>();
    impl->container = &container;
    impl->build = container.impl().build;
    impl->make = std::move(make);
    return impl;
}

}  // namespace

// Until the window has been shown, frameGeometry() is the same as the plain geometry, so a first
// call centres it without its frame. move() places the frame's corner, which matches the size
// measured here. With no screen at all the window stays where it is.
void CentreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    const Box place = CentreIn({area.x(), area.y(), area.width(), area.height()},
                               {frame.width(), frame.height()});
    window->move(place.left, place.top);
}

// ---------------------------------------------------------------------------------------------

TControl::TControl(std::string name, std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    // The name goes in first because Make() uses it as the object name.
    impl_->name = std::move(name);
    if (impl_->build->built) {
        // Here the make closure runs while the derived class, such as TEdit, is not constructed
        // yet. Such a closure may store the control's address but must not read its members.
        DeferredBuild::Make(*impl_);
    } else {
        impl_->build->controls.push_back(impl_.get());
    }
}

TControl::~TControl() {
    // With no widget yet, it is enough to take the control and its recorded settings out of the
    // queue.
    if (!impl_->build->built) {
        impl_->build->Drop(impl_.get());
        return;
    }
    // A container deletes its children's widgets with its own; only a live one is left here.
    delete impl_->widget.data();
}

const std::string& TControl::Name() const { return impl_->name; }

void TControl::SetBounds(int left, int top, int width, int height) {
    Apply(*this, [this, left, top, width, height] {
        QWidget* widget = WidgetOf(*this);
        widget->setGeometry(left, top, width, height);
        // dynamic_cast, because LabelWidget has no Q_OBJECT and qobject_cast could not tell it
        // from a plain QLabel.
        if (auto* label = dynamic_cast<LabelWidget*>(widget)) {
            label->SetDesigned(QRect(left, top, width, height));
        }
    });
}

void TControl::SetAlign(TAlign align) {
    // Kept here too, so that Align() answers without building the widgets. The property only takes
    // effect at the form's next resize, and only for direct children of the form.
    impl_->align = align;
    Apply(*this,
          [this, align] { WidgetOf(*this)->setProperty(kAlignProperty, static_cast<int>(align)); });
}

TAlign TControl::Align() const { return impl_->align; }

void TControl::SetFont(const TFont& font) {
    impl_->font = font;
    Apply(*this, [this, font] {
        QWidget* widget = WidgetOf(*this);
        QFont qfont(QString::fromStdString(font.name));
        qfont.setPixelSize(font.pixelHeight);
        qfont.setBold(font.bold);
        qfont.setUnderline(font.underline);
        widget->setFont(qfont);
        // Changes a copy of the widget's own palette. Labels draw with WindowText and buttons with
        // ButtonText, so both are set; the text of an edit line uses another role and keeps its
        // colour.
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, ToQColor(font.color, QPalette::WindowText));
        palette.setColor(QPalette::ButtonText, ToQColor(font.color, QPalette::ButtonText));
        widget->setPalette(palette);
        // The new font changes the measured size of the text.
        if (auto* label = dynamic_cast<LabelWidget*>(widget)) label->Fit();
    });
}

const TFont& TControl::Font() const { return impl_->font; }

void TControl::SetCursor(TCursor cursor) {
    Apply(*this, [this, cursor] {
        WidgetOf(*this)->setCursor(cursor == TCursor::crHandPoint ? Qt::PointingHandCursor
                                                                  : Qt::ArrowCursor);
    });
}

void TControl::SetTabStop(bool tabStop) {
    Apply(*this, [this, tabStop] {
        // Without a tab stop the control is skipped by the Tab key but still takes the focus when
        // clicked.
        WidgetOf(*this)->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    });
}

// A read needs the real widget, so asking builds the form if that has not happened yet.
bool TControl::Focused() const { return WidgetOf(*this)->hasFocus(); }

void TControl::SetFocus() {
    Apply(*this, [this] { WidgetOf(*this)->setFocus(Qt::OtherFocusReason); });
}

// True only if the containers are shown as well: a control on a page that is not in front is not
// visible.
bool TControl::Visible() const { return WidgetOf(*this)->isVisible(); }

void TWinControl::SetTabOrder(const std::vector<TControl*>& order) {
    Apply(*this,
          [order] {
              // Qt takes the order in pairs, each call putting the second widget right after the
              // first: a, b, c becomes (a, b) then (b, c), and the pairs have to come in that
              // order. Fewer than two controls need no call.
              for (std::size_t i = 1; i < order.size(); ++i) {
                  QWidget::setTabOrder(WidgetOf(*order[i - 1]), WidgetOf(*order[i]));
              }
          },
          {order.begin(), order.end()});
}

// ---------------------------------------------------------------------------------------------

TLabel::TLabel(TWinControl& parent, std::string name)
    : TControl(std::move(name), Child(parent, [this](QWidget* host) {
                   auto* label = new LabelWidget(host, *this);
                   // Plain text, so that a caption holding markup such as <b> is shown as written.
                   label->setTextFormat(Qt::PlainText);
                   label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                   label->setFocusPolicy(Qt::NoFocus);
                   return label;
               })) {}

void TLabel::SetCaption(std::string_view caption) {
    // The caption is converted now, since the text behind the view may be gone when the step runs.
    Apply(*this, [this, text = ToQt(caption)] {
        auto* label = As<LabelWidget>(*this);
        label->setText(text);
        label->Fit();
    });
}

std::string TLabel::Caption() const { return FromQt(As<QLabel>(*this)->text()); }

void TLabel::SetWordWrap(bool wordWrap) {
    Apply(*this, [this, wordWrap] {
        auto* label = As<LabelWidget>(*this);
        label->setWordWrap(wordWrap);
        label->Fit();
    });
}

void TLabel::SetAlignment(TAlignment alignment) {
    Apply(*this, [this, alignment] {
        auto* label = As<LabelWidget>(*this);
        label->setAlignment(
            (alignment == TAlignment::taRightJustify ? Qt::AlignRight : Qt::AlignLeft) |
            Qt::AlignTop);
        label->Fit();
    });
}

void TLabel::SetFocusControl(TControl& control) {
    Apply(*this,
          [this, &control] {
              auto* label = As<LabelWidget>(*this);
              QWidget* target = WidgetOf(control);
              label->setBuddy(target);
              // A copy of the caption as it stands here, so the caption has to be set before this
              // call.
              target->setAccessibleName(label->text());
              label->Fit();
          },
          {&control});
}

// ---------------------------------------------------------------------------------------------

TEdit::TEdit(TWinControl& parent, std::string name)
    : TControl(std::move(name), Child(parent, [this](QWidget* host) {
                   auto* edit = new QLineEdit(host);
                   // textChanged also fires for setText(), so writes by the program reach OnChange
                   // as well as typing. Writing the text that is already there changes nothing and
                   // reports nothing.
                   QObject::connect(edit, &QLineEdit::textChanged, edit, [this] {
                       // Recorded writes were made while no widget existed to report them.
                       if (!impl().build->replaying) Dispatch(OnChange);
                   });
                   return edit;
               })) {}

std::string TEdit::Text() const { return FromQt(As<QLineEdit>(*this)->text()); }

void TEdit::SetText(std::string_view text) {
    // A watched field reports the write as it happens, so its widget has to exist.
    if (OnChange) WidgetOf(*this);
    Apply(*this, [this, value = ToQt(text)] { As<QLineEdit>(*this)->setText(value); });
}

void TEdit::SetReadOnly(bool readOnly) {
    Apply(*this, [this, readOnly] { As<QLineEdit>(*this)->setReadOnly(readOnly); });
}

// A desktop keyboard has every key.
void TEdit::SetNumericHint(bool) {}

// ---------------------------------------------------------------------------------------------

namespace {

QComboBox* Combo(const TControl& control) { return As<QComboBox>(control); }

// Sets the selection without a change event and, in an editable list, without losing the text
// that is in it (Qt empties it along with the selection).
void SelectQuietly(QComboBox* combo, int index, const QString* keepText) {
    // Qt rewrites the typed text even for the selection it already has: leave it alone then.
    if (combo->currentIndex() == index) return;
    // Only the combo is silenced, for as long as this function runs.
    const QSignalBlocker blocker(combo);
    QLineEdit* edit = combo->lineEdit();
    const int cursor = edit != nullptr ? edit->cursorPosition() : 0;
    combo->setCurrentIndex(index);
    // Say "Pr" is typed and the entry "Praha" gets selected: Qt writes "Praha" into the line, and
    // this puts "Pr" back with the cursor where it was. A null keepText lets the text follow the
    // selection.
    if (keepText != nullptr && edit != nullptr && combo->currentText() != *keepText) {
        combo->setEditText(*keepText);
        edit->setCursorPosition(cursor);
    }
}

std::u16string ToUtf16(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

QString FromUtf16(const std::u16string& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Feeds the typed-list controller with what the user does in an editable list and carries out
// what it decides. Qt's own completer and its activation when the typing ends are left out of
// the decision: the controller completes, selects and reports by itself.
class TypedListWatcher : public QObject, private TypedListView {
public:
    // Needs an editable combo, whose line already exists. The combo is the watcher's parent and
    // deletes it.
    TypedListWatcher(TComboBox& list, QComboBox* combo)
        : QObject(combo), list_(list), combo_(combo), controller_(*this) {
        QLineEdit* edit = combo->lineEdit();
        // The list hands the keys it has the focus for to its line by a direct call, which no
        // filter on the line sees.
        combo->installEventFilter(this);
        edit->installEventFilter(this);
        QObject::connect(combo, &QComboBox::activated, this, [this](int index) {
            if (typingEnds_) return;  // Qt's activation for Enter or the focus leaving
            controller_.Picked(index);
        });
        // textEdited fires for the user's typing only, so the text written by ShowCompletion does
        // not come back here as another edit.
        QObject::connect(edit, &QLineEdit::textEdited, this, [this] { controller_.Edited(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A list on its way out gives up the focus from the widget's destructor, when the list
        // (and its handler) is gone already.
        if (qobject_cast<QComboBox*>(static_cast<QObject*>(combo_)) == nullptr) return false;
        bool ends = false;
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            // Tab ends the typing too, but TypingEnded() is left to the loss of focus that the key
            // causes.
            ends = enter || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
            // The filter runs before Qt handles the key, so the controller hears of it while the
            // line still holds the old text. Keys that produce no text, such as the arrows, are
            // passed as 0.
            controller_.KeyPressed(key->text().isEmpty() ? u'\0' : key->text().at(0).unicode());
            if (enter) controller_.TypingEnded();
        } else if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Reasons other than a popup or a change of window, such as Tab or a mouse click,
            // count as moving to another control.
            ends =
                EndsTyping(reason == Qt::PopupFocusReason          ? FocusGoesTo::OwnDropDown
                           : reason == Qt::ActiveWindowFocusReason ? FocusGoesTo::AnotherWindow
                                                                   : FocusGoesTo::AnotherControl);
            if (ends) controller_.TypingEnded();
        }
        if (!ends) return false;
        // Qt's own handling of the event activates the entry the text names; that is no pick
        // of the user's, and the controller has decided already.
        const bool outer = typingEnds_;
        typingEnds_ = true;
        // Delivered here rather than by returning false, so that typingEnds_ covers exactly Qt's
        // handling. Returning true afterwards stops the event from being handled twice.
        watched->event(event);
        typingEnds_ = outer;
        return true;
    }

private:
    std::vector<std::u16string> Items() const override {
        std::vector<std::u16string> items;
        items.reserve(static_cast<std::size_t>(combo_->count()));
        for (int i = 0; i < combo_->count(); ++i) items.push_back(ToUtf16(combo_->itemText(i)));
        return items;
    }
    std::u16string Text() const override { return ToUtf16(combo_->lineEdit()->text()); }
    int Cursor() const override { return combo_->lineEdit()->cursorPosition(); }
    int Selected() const override { return combo_->currentIndex(); }

    void SelectKeepingText(int index) override {
        const QString text = combo_->lineEdit()->text();
        SelectQuietly(combo_, index, &text);
    }

    void SelectShowingText(int index) override {
        const QSignalBlocker blocker(combo_);
        if (combo_->currentIndex() != index) combo_->setCurrentIndex(index);
        // The entry's own spelling replaces a text that named it in another case.
        if (index >= 0 && combo_->currentText() != combo_->itemText(index))
            combo_->setEditText(combo_->itemText(index));
    }

    void ShowCompletion(const InlineCompletion& completion) override {
        QLineEdit* edit = combo_->lineEdit();
        // Keeps the completed text from being announced as a change of the line.
        const QSignalBlocker blocker(edit);
        const QString shown = FromUtf16(completion.text);
        edit->setText(shown);
        // Selects the part that was added, so the next key typed replaces it: "Praha" with a
        // selection start of 2 selects the 3 characters "aha".
        edit->setSelection(completion.selectionStart,
                           static_cast<int>(shown.size()) - completion.selectionStart);
    }

    bool ReportChange() override {
        // The handler may destroy the list, and with it this watcher and its controller. The guard
        // lives on the stack and still tells; after false nothing in this object may be touched.
        const QPointer<QComboBox> guard(combo_);
        Dispatch(list_.OnChange);
        return guard != nullptr;
    }

    TComboBox& list_;
    QComboBox* combo_;
    TypedListController controller_;
    bool typingEnds_ = false;
};

// A list reports the user's picks and, when it is editable, the user's typing.
void ConnectList(TComboBox& list, QComboBox* combo) {
    if (!combo->isEditable()) {
        // activated comes from the user's choice only, not from setCurrentIndex(), so changes made
        // by the program stay silent. Choosing the same entry again is reported too.
        QObject::connect(combo, &QComboBox::activated, combo, [&list] { Dispatch(list.OnChange); });
        return;
    }
    combo->setCompleter(nullptr);
    // Not lost: the combo is its parent and deletes it.
    new TypedListWatcher(list, combo);
}

}  // namespace

TComboBox::TComboBox(TWinControl& parent, std::string name, TComboBoxStyle style)
    : TControl(std::move(name), Child(parent, [this, style](QWidget* host) {
                   auto* combo = new ComboWidget(host);
                   combo->setMaxVisibleItems(kListVisibleRows);
                   // Has to come before ConnectList, which looks at isEditable() and needs the
                   // line. NoInsert stops Qt from adding the typed text to the entries on Enter.
                   if (style == TComboBoxStyle::csDropDown) {
                       combo->setEditable(true);
                       combo->setInsertPolicy(QComboBox::NoInsert);
                   }
                   ConnectList(*this, combo);
                   return combo;
               })) {}

void TComboBox::Clear() {
    Apply(*this, [this] {
        QComboBox* combo = Combo(*this);
        // Emptying the list is the program's doing, so it is not reported as a change.
        const QSignalBlocker blocker(combo);
        combo->clear();
        if (combo->isEditable()) combo->clearEditText();
    });
}

void TComboBox::AddItems(const std::vector<std::string_view>& items) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(items.size()));
    for (std::string_view item : items) texts.append(ToQt(item));
    Apply(*this, [this, texts] {
        QComboBox* combo = Combo(*this);
        // Both are saved before filling. With an empty list, nothing selected and "Pr" typed, Qt
        // would select row 0 and overwrite the text; SelectQuietly then goes back to -1 and "Pr".
        const int index = combo->currentIndex();
        const QString text = combo->currentText();
        {
            const QSignalBlocker blocker(combo);
            combo->addItems(texts);
        }
        // Filling an empty list selects its first entry in Qt; the selection stays as it was.
        if (combo->currentIndex() != index) SelectQuietly(combo, index, &text);
    });
}

int TComboBox::ItemCount() const { return Combo(*this)->count(); }

// An index outside the list gives an empty text.
std::string TComboBox::Item(int index) const { return FromQt(Combo(*this)->itemText(index)); }

int TComboBox::ItemIndex() const { return Combo(*this)->currentIndex(); }

void TComboBox::SetItemIndex(int index) {
    Apply(*this, [this, index]() mutable {
        QComboBox* combo = Combo(*this);
        // Checked when the step runs, since the entries may be recorded but not yet added when the
        // call is made. With 3 entries, 0 to 2 select and -1 clears; 3 or -5 is turned into -1.
        if (index < -1 || index >= combo->count()) index = -1;
        SelectQuietly(combo, index, nullptr);
    });
}

std::string TComboBox::Text() const { return FromQt(Combo(*this)->currentText()); }

void TComboBox::SetText(std::string_view text) {
    Apply(*this, [this, value = ToQt(text)] {
        QComboBox* combo = Combo(*this);
        const QSignalBlocker blocker(combo);
        if (combo->isEditable()) {
            combo->setEditText(value);
        } else {
            // Only an exact match, case included, is selected; when there is none, findText
            // returns -1 and the selection is cleared.
            combo->setCurrentIndex(combo->findText(value, Qt::MatchExactly));
        }
    });
}

void TComboBox::SetItemHeight(int height) {
    Apply(*this,
          [this, height] { static_cast<ComboWidget*>(Combo(*this))->SetItemHeight(height); });
}

// ---------------------------------------------------------------------------------------------

TBitBtn::TBitBtn(TWinControl& parent, std::string name)
    : TControl(std::move(name), Child(parent, [this](QWidget* host) {
                   auto* button = new QPushButton(host);
                   QObject::connect(button, &QPushButton::clicked, button,
                                    [this] { Dispatch(OnClick); });
                   return button;
               })) {}

void TBitBtn::SetCaption(std::string_view caption) {
    Apply(*this, [this, text = ToQt(caption)] { As<QPushButton>(*this)->setText(text); });
}

void TBitBtn::SetGlyph(const TPngImage& glyph) {
    Apply(*this, [this, glyph] {
        const QIcon icon = PngIcon({glyph});
        auto* button = As<QPushButton>(*this);
        button->setIcon(icon);  // data that is no PNG shows no glyph
        // A null icon has no sizes, and taking the first of an empty list is not allowed. With a
        // real one, the button shows the glyph at its own size instead of the style's default.
        if (icon.isNull()) return;
        button->setIconSize(icon.availableSizes().constFirst());
    });
}

// ---------------------------------------------------------------------------------------------

TImage::TImage(TWinControl& parent, std::string name)
    : TControl(std::move(name),
               Child(parent, [](QWidget* host) { return new ImageWidget(host); })) {}

void TImage::SetPicture(const TJPEGImage& picture, TPictureMode mode) {
    Apply(*this, [this, picture, mode] { As<ImageWidget>(*this)->SetPicture(picture, mode); });
}

// ---------------------------------------------------------------------------------------------

namespace {

QTabWidget* Tabs(const TControl& control) { return As<QTabWidget>(control); }

}  // namespace

TTabSheet::TTabSheet(TPageControl& pageControl, std::string name, std::string_view caption)
    : TWinControl(std::move(name), Child(pageControl, [text = ToQt(caption)](QWidget* host) {
                      // Made without a parent because addTab() moves it into the tab widget. Pages
                      // are appended, so a page's index follows the order in which the sheets were
                      // constructed.
                      auto* page = new QWidget;
                      page->setAutoFillBackground(false);
                      static_cast<QTabWidget*>(host)->addTab(page, text);
                      return page;
                  })) {}

TPageControl::TPageControl(TWinControl& parent, std::string name)
    : TWinControl(std::move(name), Child(parent, [](QWidget* host) {
                      auto* tabs = new QTabWidget(host);
                      tabs->setDocumentMode(false);
                      return tabs;
                  })) {}

int TPageControl::ActivePageIndex() const { return Tabs(*this)->currentIndex(); }

void TPageControl::SetActivePageIndex(int index) {
    // Recorded steps run after all waiting widgets are made, so the index may be set before the
    // sheet it refers to is constructed.
    Apply(*this, [this, index] { Tabs(*this)->setCurrentIndex(index); });
}

int TPageControl::PageCount() const { return Tabs(*this)->count(); }

// ---------------------------------------------------------------------------------------------

namespace {

// The root of a build: it has no container and starts the DeferredBuild that Child() hands on to
// the controls inside.
std::unique_ptr<TControl::Impl> FormImpl() {
    auto impl = std::make_unique<TControl::Impl>();
    impl->build = std::make_shared<DeferredBuild>();
    impl->make = [](QWidget*) {
        auto* window = new FormWidget;
        window->setAutoFillBackground(true);
        QPalette palette = window->palette();
        // Gives the window the colour of button faces as its background.
        palette.setColor(QPalette::Window, palette.color(QPalette::Button));
        window->setPalette(palette);
        return window;
    };
    return impl;
}

}  // namespace

TForm::TForm(std::string name) : TWinControl(std::move(name), FormImpl()) {}

TForm::~TForm() = default;

void TForm::SetCaption(std::string_view caption) {
    Apply(*this, [this, text = ToQt(caption)] { WidgetOf(*this)->setWindowTitle(text); });
}

void TForm::SetClientSize(int width, int height) {
    Apply(*this, [this, width, height] { WidgetOf(*this)->resize(width, height); });
}

void TForm::SetPosition(TPosition position) {
    // Kept as a flag and not recorded as a step: Show() reads it, so a change made while the
    // window is open takes effect the next time it is shown.
    impl().centred = position == TPosition::poDesktopCenter;
}

void TForm::SetIcon(const std::vector<TPngImage>& sizes) {
    Apply(*this, [this, sizes] { WidgetOf(*this)->setWindowIcon(PngIcon(sizes)); });
}

void TForm::Show() {
    // On the first Show() this makes the form's widgets and applies the recorded settings, so the
    // size is already right when the window is centred.
    QWidget* window = WidgetOf(*this);
    // Placed before it appears, and again once its frame is known.
    if (impl().centred) CentreOnScreen(window);
    window->show();
    if (impl().centred) CentreOnScreen(window);
    window->raise();
    window->activateWindow();
}

void TForm::Close() { WidgetOf(*this)->close(); }

}  // namespace ohmira
