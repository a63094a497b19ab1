// The controls' widgets over Qt 6 Widgets: each view shows its model and reads back what the
// user does. What the widgets report of the program's own writes is swallowed.

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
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

#include "platform/Jpeg.h"
#include "platform/Layout.h"
#include "platform/Unicode.h"
#include "platform/qt/Seam.h"
#include "platform/qt/View.h"

namespace ohmira {

namespace {

QString ToQt(std::string_view text) {
    // A string_view need not end in a zero, so the length is always passed along.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString ToQt(const std::u16string& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::u16string ToUtf16(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

QColor ToQColor(TColor color, QPalette::ColorRole systemRole) {
    // These two values stand for colours of the desktop's palette and are looked up at each call.
    // The role lets the same value mean the label's text colour in one place and the button's in
    // another.
    if (color == clWindowText) return QGuiApplication::palette().color(systemRole);
    if (color == clBtnFace) return QGuiApplication::palette().color(QPalette::Button);
    return QColor::fromRgb(color);
}

QRect ToQRect(const Box& box) { return {box.left, box.top, box.width, box.height}; }

// The widget the control's widget goes into.
QWidget* HostOf(const ControlModel& control) {
    // A control without a container gets no host, which makes its widget a top-level window. A
    // container that has no widget yet gives nullptr too, so containers have to be made before
    // what they hold.
    return control.container != nullptr ? WidgetOf(*control.container) : nullptr;
}

// A widget made inside a container on the screen is shown at once: Qt shows the children of a
// widget only at its own first showing.
template <typename Widget>
Widget* Shown(Widget* widget) {
    // A widget without a host is left hidden: a form appears only when its Visible property is
    // shown.
    if (QWidget* host = widget->parentWidget(); host != nullptr && host->isVisible())
        widget->show();
    return widget;
}

// Places all the aligned controls of the form together from the window's present size. Each
// control that AlignedPlaces lists must already have its widget, since the pointer is used
// unchecked.
void LayOutAligned(const FormModel& form, const QWidget* window) {
    for (const auto& [control, box] : form.AlignedPlaces({window->width(), window->height()}, 96))
        WidgetOf(*control)->setGeometry(ToQRect(box));
}

// --- labels ---------------------------------------------------------------------------------

class LabelWidget : public QLabel {
public:
    LabelWidget(QWidget* host, LabelModel& model) : QLabel(host), model_(model) {
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setFocusPolicy(Qt::NoFocus);
    }

    // Measuring text is costly, so a hidden label waits until it is shown.
    void Fit() {
        // This is also false while a parent is hidden, for instance on a tab that is not chosen.
        // However often Fit is called until then, showEvent measures just once.
        if (!isVisible()) {
            fitPending_ = true;
            return;
        }
        fitPending_ = false;
        // A wrapping label is not measured: the default QSize passes -1 by -1 to the model instead
        // of a text size.
        const QSize text = wordWrap() ? QSize() : sizeHint();
        const QRect fitted = ToQRect(model_.PlaceAt(96, {text.width(), text.height()}));
        if (geometry() != fitted) setGeometry(fitted);
    }

protected:
    void showEvent(QShowEvent* event) override {
        QLabel::showEvent(event);
        if (fitPending_) Fit();
    }
    void enterEvent(QEnterEvent* event) override {
        QLabel::enterEvent(event);
        model_.PointerEntered();
    }
    void leaveEvent(QEvent* event) override {
        QLabel::leaveEvent(event);
        model_.PointerLeft();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        // A click counts when the left button is let go over the label; dragging off it before
        // letting go cancels the click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            model_.UserClicked();
    }

private:
    LabelModel& model_;
    bool fitPending_ = false;
};

class LabelView final : public QtView {
public:
    explicit LabelView(LabelModel& model)
        : QtView(model, new LabelWidget(HostOf(model), model)), label_(model) {}

private:
    LabelWidget* Label() const { return static_cast<LabelWidget*>(widget_.data()); }

    void ShowOwn(Property property) override {
        switch (property) {
            case Property::Caption:
                Label()->setText(ToQt(label_.caption));
                // The named control's accessible name follows the caption. It is set here and
                // under FocusControl, so the order in which the two properties are shown does not
                // matter.
                if (QWidget* named = Label()->buddy()) named->setAccessibleName(Label()->text());
                break;
            case Property::WordWrap:
                Label()->setWordWrap(label_.wordWrap);
                break;
            case Property::Alignment:
                Label()->setAlignment((label_.alignment == TAlignment::taRightJustify
                                           ? Qt::AlignRight
                                           : Qt::AlignLeft) |
                                      Qt::AlignTop);
                break;
            case Property::FocusControl: {
                // If the other control has no widget yet, the buddy is cleared, and FocusControl
                // has to be shown again once it has one.
                QWidget* named =
                    label_.focusControl != nullptr ? WidgetOf(*label_.focusControl) : nullptr;
                Label()->setBuddy(named);
                if (named != nullptr) named->setAccessibleName(Label()->text());
                break;
            }
            default:
                break;
        }
    }

    // A label's place depends on the size of its text, so it is fitted rather than placed by the
    // base class. ShowOwn does not refit after a new caption or wrapping; that happens when Place
    // is shown.
    void Place() override { Label()->Fit(); }

    LabelModel& label_;
};

// --- fields ---------------------------------------------------------------------------------

class EditView final : public QtView {
public:
    explicit EditView(EditModel& model)
        : QtView(model, new QLineEdit(HostOf(model))), edit_(model) {
        // textChanged is sent for setText as well as for typing, and writing_ tells the two apart.
        // The line is the context object, so the connection ends when the line is deleted.
        QObject::connect(Line(), &QLineEdit::textChanged, Line(), [this](const QString& text) {
            if (!writing_) edit_.UserChanged(text.toStdString());
        });
    }

private:
    QLineEdit* Line() const { return static_cast<QLineEdit*>(widget_.data()); }

    void ShowOwn(Property property) override {
        if (property == Property::Text) {
            const QString text = ToQt(edit_.text);
            // Typing reaches the model first and may come back here as the same text. Setting it
            // again would move the cursor to the end and drop the undo history in the middle of
            // typing.
            if (Line()->text() == text) return;
            // setText sends its signal before it returns, so the flag need only cover this one
            // call.
            writing_ = true;
            Line()->setText(text);
            writing_ = false;
        } else if (property == Property::ReadOnly) {
            Line()->setReadOnly(edit_.readOnly);
        }
        // A desktop keyboard has every key: the numeric hint shows nothing here.
    }

    EditModel& edit_;
    bool writing_ = false;
};

// --- lists ----------------------------------------------------------------------------------

// Lists keep the item height they were given, but never cut the text of an entry.
class ItemHeightDelegate : public QStyledItemDelegate {
public:
    ItemHeightDelegate(QObject* parent, const ListModel& list)
        : QStyledItemDelegate(parent), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Qt's width is kept and only the height replaced. With a font 17 pixels high, RowHeight
        // is told that the text needs 19.
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The item view draws a pixel of margin above and below the text.
        size.setHeight(list_.RowHeight(96, option.fontMetrics.height() + 2));
        return size;
    }

private:
    const ListModel& list_;
};

// The drop-down is built only when it is first opened.
class ComboWidget : public QComboBox {
public:
    ComboWidget(QWidget* host, const ListModel& list) : QComboBox(host), list_(list) {}

    void showPopup() override {
        // An item height of zero or less leaves Qt's own row height in force. The condition is
        // checked at each opening, so a height given after the first one still takes effect.
        if (list_.itemHeight > 0 && !delegateSet_) {
            delegateSet_ = true;
            setItemDelegate(new ItemHeightDelegate(this, list_));
        }
        QComboBox::showPopup();
    }

private:
    const ListModel& list_;
    bool delegateSet_ = false;
};

// Feeds the model's typed-list rules with what the user does in an editable list. Qt's own
// completer and its activation when the typing ends are left out of the decision: the rules
// complete, select and report by themselves.
class TypedListWatcher : public QObject {
public:
    // The combo box is the parent and deletes the watcher, which is why ListView keeps no pointer
    // to it. The combo box must already be editable, or there is no line to watch.
    TypedListWatcher(ListModel& list, QComboBox* combo)
        : QObject(combo), list_(list), combo_(combo) {
        QLineEdit* edit = combo->lineEdit();
        // The list hands the keys it has the focus for to its line by a direct call, which no
        // filter on the line sees.
        combo->installEventFilter(this);
        edit->installEventFilter(this);
        QObject::connect(combo, &QComboBox::activated, this, [this](int index) {
            if (typingEnds_) return;  // Qt's activation for Enter or the focus leaving
            list_.UserPicked(index);
        });
        // textEdited is sent for the user's typing and not for text set by the program, so this
        // needs no guard flag.
        QObject::connect(edit, &QLineEdit::textEdited, this,
                         [this](const QString& text) { list_.UserTyped(ToUtf16(text)); });
    }

protected:
    // Returns true for an event that ends the typing, having already run the receiver's handling
    // of it below; any other event goes on its usual way through Qt.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A list on its way out gives up the focus from the widget's destructor.
        if (qobject_cast<QComboBox*>(static_cast<QObject*>(combo_)) == nullptr) return false;
        bool ends = false;
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            ends = enter || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
            // A key without text of its own, such as an arrow, is passed to the model as zero.
            list_.UserKey(key->text().isEmpty() ? u'\0' : key->text().at(0).unicode());
            // Tab and Backtab do not report the end here. They move the focus, and the FocusOut
            // that follows comes through this filter and reports it, so the end is not told twice.
            if (enter) list_.UserEndedTyping();
        } else if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Opening the list's own drop-down or switching to another window also takes the focus
            // away, so the reason Qt gives is translated and EndsTyping decides whether the typing
            // is over.
            ends =
                EndsTyping(reason == Qt::PopupFocusReason          ? FocusGoesTo::OwnDropDown
                           : reason == Qt::ActiveWindowFocusReason ? FocusGoesTo::AnotherWindow
                                                                   : FocusGoesTo::AnotherControl);
            if (ends) list_.UserEndedTyping();
        }
        if (!ends) return false;
        // Qt's own handling of the event activates the entry the text names; that is no pick
        // of the user's, and the rules have decided already.
        const bool outer = typingEnds_;
        // The calls can nest: while Tab is being handled here, the focus moves and FocusOut enters
        // the filter again. Putting back the outer value, rather than false, keeps activations
        // ignored until the Tab itself is done.
        typingEnds_ = true;
        watched->event(event);
        typingEnds_ = outer;
        return true;
    }

private:
    ListModel& list_;
    QComboBox* combo_;
    bool typingEnds_ = false;
};

class ListView final : public QtView {
public:
    explicit ListView(ListModel& model)
        : QtView(model, new ComboWidget(HostOf(model), model)), list_(model) {
        QComboBox* combo = Combo();
        combo->setMaxVisibleItems(kListVisibleRows);
        // Read only here, so whether a list is typed has to be settled before its widget is made.
        if (list_.Typed()) {
            combo->setEditable(true);
            // Without this, Qt would add the typed text to the entries when Enter is pressed.
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setCompleter(nullptr);
            new TypedListWatcher(list_, combo);
        } else {
            // Qt sends activated when the user picks an entry and not for setCurrentIndex, so the
            // program's own selections do not come back to the model.
            QObject::connect(combo, &QComboBox::activated, combo,
                             [this](int index) { list_.UserPicked(index); });
        }
    }

    int LineCursor() const override {
        return Combo()->lineEdit() != nullptr ? Combo()->lineEdit()->cursorPosition() : 0;
    }

    // Leaves a completed ending selected, so that the next key replaces it: with "abcdef" in the
    // line and start 2, the last four characters are selected. A list without a line ignores the
    // call.
    void SelectLineFrom(int start) override {
        if (QLineEdit* line = Combo()->lineEdit())
            line->setSelection(start, static_cast<int>(line->text().size()) - start);
    }

private:
    QComboBox* Combo() const { return static_cast<QComboBox*>(widget_.data()); }

    void ShowOwn(Property property) override {
        switch (property) {
            case Property::Items: {
                QStringList texts;
                for (const std::u16string& item : list_.items) texts.append(ToQt(item));
                // Clearing and refilling changes the current index several times; the blocker
                // keeps these passing states from being signalled until the case ends.
                const QSignalBlocker blocker(Combo());
                Combo()->clear();
                Combo()->addItems(texts);
                // Filling an empty list selects its first entry in Qt; the model decides.
                Combo()->setCurrentIndex(-1);
                ShowSelection();
                break;
            }
            case Property::ItemIndex:
            // Both properties go the same way, because in Qt a change of the index also rewrites
            // the line's text.
            case Property::Text:
                ShowSelection();
                break;
            default:
                break;
        }
    }

    // The model's selection, and in a typed list its text, without the cursor moving where the
    // text stays (Qt rewrites the text with the selection).
    void ShowSelection() {
        QComboBox* combo = Combo();
        const QSignalBlocker blocker(combo);
        QLineEdit* line = combo->lineEdit();
        // Say "ab" is typed while entry 3 is selected, and the model answers with index -1. Qt
        // then empties the line, so the old text and cursor are put back; the comparison further
        // down writes the model's text only if it differs from "ab".
        if (combo->currentIndex() != list_.index) {
            const QString before = line != nullptr ? line->text() : QString();
            const int cursor = line != nullptr ? line->cursorPosition() : 0;
            combo->setCurrentIndex(list_.index);
            if (line != nullptr && line->text() != before) {
                combo->setEditText(before);
                line->setCursorPosition(cursor);
            }
        }
        if (line != nullptr && line->text() != ToQt(list_.text))
            combo->setEditText(ToQt(list_.text));
    }

    ListModel& list_;
};

// --- buttons and pictures -------------------------------------------------------------------

class ButtonView final : public QtView {
public:
    explicit ButtonView(ButtonModel& model)
        : QtView(model, new QPushButton(HostOf(model))), button_(model) {
        QObject::connect(Button(), &QPushButton::clicked, Button(),
                         [this] { button_.UserPressed(); });
    }

private:
    QPushButton* Button() const { return static_cast<QPushButton*>(widget_.data()); }

    void ShowOwn(Property property) override {
        if (property == Property::Caption) {
            Button()->setText(ToQt(button_.caption));
        } else if (property == Property::Glyph) {
            const QIcon icon = PngIcon({button_.glyph});
            Button()->setIcon(icon);  // data that is no PNG shows no glyph
            // The button draws the glyph at the image's own size. An icon that is not null has at
            // least one entry, so there is a first size to take.
            if (!icon.isNull()) Button()->setIconSize(icon.availableSizes().constFirst());
        }
    }

    ButtonModel& button_;
};

// Holds the picture twice: image_ at its full size, decoded once, and scaled_ at the size last
// painted. A resize therefore scales from the full picture and not from an already scaled one.
class ImageWidget : public QWidget {
public:
    ImageWidget(QWidget* host, const ImageModel& model) : QWidget(host), model_(model) {}

    // Has to run whenever the model's picture changes, because the widget cannot tell by itself.
    // It drops both copies and asks for a repaint, which does the decoding.
    void PictureChanged() {
        decoded_ = false;
        image_ = QImage();
        scaled_ = QPixmap();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Decoding waits for the first paint: a page that is never shown costs nothing.
        if (!decoded_) {
            // Set before decoding, so a picture that cannot be decoded is tried once and leaves
            // the widget blank until PictureChanged.
            decoded_ = true;
            if (auto decoded = DecodeJpeg(model_.picture.data, model_.picture.size)) {
                // QImage only refers to the buffer it is given, so copy() is needed before decoded
                // goes out of scope. The row length is passed because QImage otherwise expects
                // rows padded to four bytes: a width of 5 has rows of 15 bytes here, not 16.
                image_ = QImage(decoded->rgb.data(), decoded->width, decoded->height,
                                decoded->width * 3, QImage::Format_RGB888)
                             .copy();
            }
        }
        if (image_.isNull()) return;
        const Extent fit =
            FitPicture(model_.mode, {image_.width(), image_.height()}, {width(), height()});
        const QSize target(fit.width, fit.height);
        // Scaling is done in device pixels and repeated only when the fit or the screen's ratio
        // changes. A fit of 200 by 100 at ratio 2 gives a pixmap of 400 by 200, which then draws
        // at 200 by 100.
        if (scaled_.size() != target * devicePixelRatioF()) {
            scaled_ = QPixmap::fromImage(image_.scaled(
                target * devicePixelRatioF(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            scaled_.setDevicePixelRatio(devicePixelRatioF());
        }
        QPainter painter(this);
        painter.drawPixmap(0, 0, scaled_);
    }

private:
    const ImageModel& model_;
    bool decoded_ = false;
    QImage image_;
    QPixmap scaled_;
};

class ImageView final : public QtView {
public:
    explicit ImageView(ImageModel& model) : QtView(model, new ImageWidget(HostOf(model), model)) {}

private:
    void ShowOwn(Property property) override {
        if (property == Property::Picture)
            static_cast<ImageWidget*>(widget_.data())->PictureChanged();
    }
};

// --- pages ----------------------------------------------------------------------------------

// The tabs of every page stand from the start; a page's controls come with its own view, which
// takes the panel its tab shows.
class PageControlView final : public QtView {
public:
    explicit PageControlView(PageControlModel& model)
        : QtView(model, new QTabWidget(HostOf(model))), pages_(model) {
        Tabs()->setDocumentMode(false);
        QObject::connect(Tabs(), &QTabWidget::currentChanged, Tabs(), [this](int index) {
            // Qt also reports a new current tab when the program adds, removes or selects one,
            // which syncing_ keeps from the model. An index of -1 means that no tab is left.
            if (!syncing_ && index >= 0) pages_.UserShowed(index);
        });
    }

    // Knows a page only after Pages has been shown with it; otherwise the answer is nullptr.
    QWidget* PanelOf(const PageModel& page) const {
        for (const Tab& tab : tabs_)
            if (tab.page == &page) return tab.panel;
        return nullptr;
    }

private:
    struct Tab {
        // Only compared, never followed, so it may still name a page that is gone until Pages is
        // shown again.
        const PageModel* page;
        QPointer<QWidget> panel;
    };

    QTabWidget* Tabs() const { return static_cast<QTabWidget*>(widget_.data()); }

    void ShowOwn(Property property) override {
        if (property == Property::Pages) {
            syncing_ = true;
            // Pages only come at the end and go anywhere.
            for (auto tab = tabs_.begin(); tab != tabs_.end();) {
                const bool stays = std::find(pages_.pages.begin(), pages_.pages.end(), tab->page) !=
                                   pages_.pages.end();
                // Deleting the panel is enough, as the tab widget drops the tab of a page that is
                // deleted.
                if (!stays) delete tab->panel.data();
                tab = stays ? tab + 1 : tabs_.erase(tab);
            }
            // The tabs left over match the first pages one for one, so only the tail is new. If A,
            // B, C becomes A, C, D, the loop above removes B, and this one starts at 2 and adds D.
            // Reordered pages would break the match.
            for (std::size_t i = tabs_.size(); i < pages_.pages.size(); ++i) {
                auto* panel = new QWidget;
                panel->setAutoFillBackground(false);
                Tabs()->addTab(panel, ToQt(pages_.pages[i]->caption));
                tabs_.push_back({pages_.pages[i], panel});
            }
            syncing_ = false;
        }
        // Runs after a change of the pages too, because Qt picks a current tab by itself when tabs
        // come or go; this puts the model's choice back.
        if (property == Property::Pages || property == Property::ActivePage) {
            syncing_ = true;
            if (!pages_.pages.empty()) Tabs()->setCurrentIndex(pages_.active);
            syncing_ = false;
        }
    }

    PageControlModel& pages_;
    std::vector<Tab> tabs_;
    bool syncing_ = false;
};

class PageView final : public QtView {
public:
    // The page control's view must exist and have shown this page among its Pages, since the base
    // constructor needs the panel. The panel is not owned, because the tab widget deletes it.
    explicit PageView(PageModel& model)
        : QtView(model,
                 static_cast<const PageControlView*>(model.pageControl.view.get())->PanelOf(model),
                 false) {}
};

// --- forms ----------------------------------------------------------------------------------

// A top-level window that places its aligned controls on every resize and, once it has painted
// its first frame, runs the model's idle step.
class FormWidget : public QWidget {
public:
    explicit FormWidget(FormModel& model) : model_(model) {
        // Closing only hides the window; the widget lives until its view deletes it, so the form
        // can be shown again.
        setAttribute(Qt::WA_DeleteOnClose, false);
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, palette.color(QPalette::Button));
        setPalette(palette);
    }

    // Keeps the step until the first paint, or starts it at once if that has already happened. The
    // step returns true as long as it has more to do.
    void AfterFirstFrame(std::function<bool()> step) {
        idle_ = std::move(step);
        if (painted_) Tick();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        LayOutAligned(model_, this);
    }
    void paintEvent(QPaintEvent* event) override {
        QWidget::paintEvent(event);
        if (painted_) return;
        painted_ = true;
        if (idle_) Tick();
    }
    void closeEvent(QCloseEvent* event) override {
        QWidget::closeEvent(event);
        // The event also comes when FormView calls close() for a form made invisible; the model's
        // visible is already false then.
        model_.UserClosed();
    }

private:
    // One step a turn of the loop, after whatever input is waiting.
    void Tick() {
        // A zero timer lets the event loop handle input and painting between steps, so each step
        // should be short. With the window as context, a waiting step is dropped when the window
        // is deleted.
        QTimer::singleShot(0, this, [this] {
            if (idle_ && idle_()) {
                Tick();
            } else {
                // Dropping the finished step also frees whatever it captured.
                idle_ = nullptr;
            }
        });
    }

    FormModel& model_;
    std::function<bool()> idle_;
    bool painted_ = false;
};

class FormView final : public QtView {
public:
    explicit FormView(FormModel& model) : QtView(model, new FormWidget(model)), form_(model) {}

    FormWidget* Window() const { return static_cast<FormWidget*>(widget_.data()); }

private:
    void ShowOwn(Property property) override {
        switch (property) {
            case Property::Visible:
                if (!form_.visible) {
                    widget_->close();
                    break;
                }
                // Placed before it appears, and again once its frame is known.
                if (form_.centred) CentreOnScreen(widget_);
                widget_->show();
                if (form_.centred) CentreOnScreen(widget_);
                widget_->raise();
                widget_->activateWindow();
                break;
            case Property::Caption:
                widget_->setWindowTitle(ToQt(form_.caption));
                break;
            case Property::ClientSize:
                // Sets the size inside the frame, which the desktop adds around it.
                widget_->resize(form_.clientSize.width, form_.clientSize.height);
                break;
            case Property::Icons:
                widget_->setWindowIcon(PngIcon(form_.icons));
                break;
            default:
                break;
        }
    }

    FormModel& form_;
};

}  // namespace

// The entries are matched by position, so their order has to be the one ViewMakers expects.
const ViewMakers kViewMakers{Make<LabelView>,       Make<EditView>,  Make<ListView>,
                             Make<ButtonView>,      Make<ImageView>, Make<PageView>,
                             Make<PageControlView>, Make<FormView>};

// ---------------------------------------------------------------------------------------------

QtView::QtView(ControlModel& model, QWidget* widget, bool owned)
    : model_(model), widget_(widget), owned_(owned) {
    // The widget is used at once, so it must not be null, even for a view that does not own it.
    widget->setObjectName(QString::fromStdString(model.name));
    // A page's panel shows when its tab is chosen.
    if (owned) Shown(widget);
}

QtView::~QtView() {
    // A container deletes its children's widgets with its own; only a live one is left here.
    if (owned_) delete widget_.data();
}

// Handles what the controls have in common and hands the rest to the kind's ShowOwn. A property
// that neither knows is ignored, so a new one needs a case in one of them.
void QtView::Show(Property property) {
    switch (property) {
        case Property::Place:
            Place();
            break;
        case Property::Font: {
            const TFont& font = model_.font;
            QFont qfont(QString::fromStdString(font.name));
            // The height is in pixels and not in points, so it does not vary with the screen's
            // resolution setting.
            qfont.setPixelSize(font.pixelHeight);
            qfont.setBold(font.bold);
            qfont.setUnderline(font.underline);
            widget_->setFont(qfont);
            QPalette palette = widget_->palette();
            // Labels draw with WindowText and buttons with ButtonText, so both roles are set and
            // one path serves either kind. Starting from the widget's own palette keeps its other
            // colours.
            palette.setColor(QPalette::WindowText, ToQColor(font.color, QPalette::WindowText));
            palette.setColor(QPalette::ButtonText, ToQColor(font.color, QPalette::ButtonText));
            widget_->setPalette(palette);
            break;
        }
        case Property::Cursor:
            widget_->setCursor(model_.cursor == TCursor::crHandPoint ? Qt::PointingHandCursor
                                                                     : Qt::ArrowCursor);
            break;
        case Property::TabStop:
            // A control that is no tab stop can still be given the focus with the mouse.
            widget_->setFocusPolicy(model_.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
            break;
        case Property::Focus:
            widget_->setFocus(Qt::OtherFocusReason);
            break;
        case Property::TabOrder: {
            QWidget* previous = nullptr;
            for (const ControlModel* control : model_.tabOrder) {
                QWidget* next = WidgetOf(*control);
                // A control without a widget is skipped and its neighbours are joined: for A, B, C
                // with B not made yet, C follows A. TabOrder has to be shown again to take B in.
                if (next == nullptr) continue;
                if (previous != nullptr) QWidget::setTabOrder(previous, next);
                previous = next;
            }
            break;
        }
        default:
            ShowOwn(property);
    }
}

void QtView::Place() {
    if (model_.AlignedInForm()) {
        // The places of aligned controls are worked out together, so one change lays all of them
        // out anew. Nothing happens while the form has no widget.
        if (const QWidget* window = WidgetOf(*model_.form)) LayOutAligned(*model_.form, window);
        return;
    }
    widget_->setGeometry(ToQRect(model_.PlaceAt(96)));
}

bool QtView::Shows(Property property) const {
    if (widget_ == nullptr) return false;
    // Every property but Focus is answered by visibility, which is false for a control whose
    // parent is hidden, even if it was never hidden itself.
    return property == Property::Focus ? widget_->hasFocus() : widget_->isVisible();
}

QWidget* WidgetOf(const ControlModel& control) {
    // The cast relies on the views made through kViewMakers all deriving from QtView; a new kind
    // of view has to do so too.
    return control.Made() ? static_cast<const QtView*>(control.view.get())->Widget() : nullptr;
}

void AfterFirstFrame(FormModel& form, std::function<bool()> step) {
    // A form that has no view yet drops the step without a word, so it has to be made first.
    if (form.Made())
        static_cast<FormView*>(form.view.get())->Window()->AfterFirstFrame(std::move(step));
}

void CentreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    // Until the window has been shown, this is the size without the frame, which is why callers
    // centre once more after showing it.
    const QRect frame = window->frameGeometry();
    const Box place = CentreIn({area.x(), area.y(), area.width(), area.height()},
                               {frame.width(), frame.height()});
    window->move(place.left, place.top);
}

// --- the seam -------------------------------------------------------------------------------

QWidget* seam::WidgetOf(const TControl& control) {
    Realize(control.impl());
    return ohmira::WidgetOf(control.impl());
}

QLineEdit* seam::LineOf(const TControl& control) {
    QWidget* widget = WidgetOf(control);
    // The result is null for a list that is not editable, and for a control that is neither a list
    // nor a field.
    if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->lineEdit();
    return qobject_cast<QLineEdit*>(widget);
}

}  // namespace ohmira
