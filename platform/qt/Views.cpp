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

#include "platform/Colours.h"
#include "platform/Icons.h"
#include "platform/Jpeg.h"
#include "platform/Layout.h"
#include "platform/Toolkit.h"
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

TColor FromQColor(const QColor& colour) { return colour.rgb() & 0xFFFFFFU; }

// A text's colour in the application's palette (the user's scheme): the palette's own text, or
// the program's colour made readable on the face (Colours.h).
QColor ToQColor(TColor color, bool link) {
    return QColor::fromRgb(LabelColour(color, link, SchemeOf(QGuiApplication::palette())));
}

// The form's palette: the application's, its ground the face, its selection as dark (or light)
// as its text needs.
QPalette FormPalette() {
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    palette.setColor(QPalette::Highlight, QColor::fromRgb(SelectionColour(SchemeOf(palette))));
    return palette;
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
        // Marked before anything makes its accessible interface (its text's change does), which
        // Qt keeps; the link shown later marks it again only where it changes.
        if (!model.Link().empty()) MarkAccessible(this, "link");
    }

    // Measuring text is costly, so a hidden label waits until it is shown.
    void Fit() {
        if (!isVisible()) {
            fitPending_ = true;
            return;
        }
        fitPending_ = false;
        const Extent text = wordWrap() ? Extent{} : MeasureLine(model_, 96);
        const QRect fitted = ToQRect(model_.PlaceAt(96, text));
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
                Label()->setText(ToQt(label_.Caption()));
                if (QWidget* named = Label()->buddy()) named->setAccessibleName(Label()->text());
                break;
            case Property::WordWrap:
                Label()->setWordWrap(label_.WordWrap());
                break;
            case Property::Link:
                // A label that stands for an address is a link to a screen reader; on the
                // desktop it stays off the tab order.
                if (!label_.Link().empty()) MarkAccessible(Label(), "link");
                break;
            case Property::Alignment:
                Label()->setAlignment((label_.Alignment() == TAlignment::taRightJustify
                                           ? Qt::AlignRight
                                           : Qt::AlignLeft) |
                                      Qt::AlignTop);
                break;
            case Property::FocusControl: {
                QWidget* named =
                    label_.FocusControl() != nullptr ? WidgetOf(*label_.FocusControl()) : nullptr;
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
        QObject::connect(Line(), &QLineEdit::textChanged, Line(), [this](const QString& text) {
            if (!Echo()) edit_.UserChanged(text.toStdString());
        });
    }

private:
    QLineEdit* Line() const { return static_cast<QLineEdit*>(widget_.data()); }

    void ShowOwn(Property property) override {
        if (property == Property::Text) {
            const QString text = ToQt(edit_.Text());
            if (Line()->text() == text) return;
            const Writing writing(*this);
            Line()->setText(text);
        } else if (property == Property::ReadOnly) {
            Line()->setReadOnly(edit_.ReadOnly());
        }
        // A desktop keyboard has every key: the numeric hint shows nothing here.
    }

    EditModel& edit_;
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
        if (list_.ItemHeight() > 0 && !delegateSet_) {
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
                for (const std::u16string& item : list_.Items()) texts.append(ToQt(item));
                const QSignalBlocker blocker(Combo());
                Combo()->clear();
                Combo()->addItems(texts);
                // Filling an empty list selects its first entry in Qt; the model decides.
                Combo()->setCurrentIndex(-1);
                ShowSelection();
                break;
            }
            case Property::ItemIndex:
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
        if (combo->currentIndex() != list_.Index()) {
            const QString before = line != nullptr ? line->text() : QString();
            const int cursor = line != nullptr ? line->cursorPosition() : 0;
            combo->setCurrentIndex(list_.Index());
            if (line != nullptr && line->text() != before) {
                combo->setEditText(before);
                line->setCursorPosition(cursor);
            }
        }
        if (line != nullptr && line->text() != ToQt(list_.Text()))
            combo->setEditText(ToQt(list_.Text()));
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
            Button()->setText(ToQt(button_.Caption()));
        } else if (property == Property::Glyph) {
            // The 96 dpi glyph's size, drawn from the rendering as dense as the screen; data
            // that is no PNG shows no glyph.
            const std::optional<Extent> size = PngSize(button_.Glyph());
            Button()->setIcon(size ? PngIcon(button_.Glyphs()) : QIcon());
            if (size) Button()->setIconSize({size->width, size->height});
        }
    }

    ButtonModel& button_;
};

class ImageWidget : public QWidget {
public:
    ImageWidget(QWidget* host, const ImageModel& model) : QWidget(host), model_(model) {}

    void PictureChanged() {
        natural_.reset();
        source_ = nullptr;
        image_ = QImage();
        scaled_ = QPixmap();
        update();
    }

protected:
    // Drawn from the file of the picture that is dense enough for the screen's pixels, scaled
    // down to them; the layout's size is the 96 dpi file's.
    void paintEvent(QPaintEvent*) override {
        const TJPEGImage& picture = model_.Picture();
        // Decoding waits for the first paint: a page that is never shown costs nothing.
        if (!natural_) {
            natural_ = Extent{picture.width, picture.height};
            if (natural_->width <= 0 || natural_->height <= 0)
                natural_ = JpegSize(picture.data, picture.size).value_or(Extent{});
        }
        if (natural_->width <= 0 || natural_->height <= 0) return;
        const qreal ratio = devicePixelRatioF();
        const Extent device = FitPictureOnScreen(model_.Mode(), *natural_,
                                                 DevicePixels({width(), height()}, ratio), ratio);
        const TImageFile& file = PictureFileFor(picture, device);
        if (&file != source_) {
            source_ = &file;
            image_ = QImage();
            scaled_ = QPixmap();
            if (auto decoded = DecodeJpeg(file.data, file.size)) {
                image_ = QImage(decoded->rgb.data(), decoded->width, decoded->height,
                                decoded->width * 3, QImage::Format_RGB888)
                             .copy();
            }
        }
        if (image_.isNull() || device.width <= 0 || device.height <= 0) return;
        const QSize target(device.width, device.height);
        if (scaled_.size() != target || scaled_.devicePixelRatio() != ratio) {
            scaled_ = QPixmap::fromImage(
                image_.size() == target
                    ? image_
                    : image_.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            scaled_.setDevicePixelRatio(ratio);
        }
        QPainter painter(this);
        painter.drawPixmap(0, 0, scaled_);
    }

private:
    const ImageModel& model_;
    std::optional<Extent> natural_;     // the layout's size, known once it is first drawn
    const TImageFile* source_ = nullptr;  // the file image_ holds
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
            if (!Echo() && index >= 0) pages_.UserShowed(index);
        });
    }

    QWidget* PanelOf(const PageModel& page) const { return tabs_.Of(page); }

private:
    QTabWidget* Tabs() const { return static_cast<QTabWidget*>(widget_.data()); }

    void ShowOwn(Property property) override {
        const Writing writing(*this);
        if (property == Property::Pages) {
            tabs_.Follow(
                pages_, [](int, const QPointer<QWidget>& panel) { delete panel.data(); },
                [this](const PageModel& page) {
                    auto* panel = new QWidget;
                    panel->setAutoFillBackground(false);
                    Tabs()->addTab(panel, ToQt(page.caption));
                    return QPointer<QWidget>(panel);
                });
        }
        if (property == Property::Pages || property == Property::ActivePage) {
            if (!pages_.Pages().empty()) Tabs()->setCurrentIndex(pages_.Active());
        }
    }

    PageControlModel& pages_;
    TabStrip<QPointer<QWidget>> tabs_;  // each tab's panel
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

// A top-level window that places its aligned controls on every resize and runs the model's
// idle turns once it has painted its first frame.
class FormWidget : public QWidget {
public:
    explicit FormWidget(FormModel& model) : model_(model) {
        setAttribute(Qt::WA_DeleteOnClose, false);
        setAutoFillBackground(true);
        setPalette(FormPalette());
        MarkAccessible(this, "window");
    }

    void ScheduleIdleTurn() {
        if (!painted_) {
            idlePending_ = true;
            return;
        }
        // A turn of the loop, after whatever input is waiting.
        QTimer::singleShot(0, this, [this] { model_.IdleTurn(); });
    }

    void SchedulePause(int milliseconds) {
        if (pause_ == nullptr) {
            pause_ = new QTimer(this);
            pause_->setSingleShot(true);
            QObject::connect(pause_, &QTimer::timeout, this, [this] { model_.PauseEnded(); });
        }
        pause_->start(milliseconds);
    }

    void Announce(const std::string& text) {
        if (announcer_ == nullptr) announcer_ = new Announcer(this);
        announcer_->Say(ToQt(text));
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
        if (std::exchange(idlePending_, false)) ScheduleIdleTurn();
    }
    void closeEvent(QCloseEvent* event) override {
        QWidget::closeEvent(event);
        model_.UserClosed();
    }

private:
    FormModel& model_;
    // Whether the first frame is out, and whether a turn was asked for before it.
    bool painted_ = false, idlePending_ = false;
    QTimer* pause_ = nullptr;
    Announcer* announcer_ = nullptr;
};

class FormView final : public QtView {
public:
    explicit FormView(FormModel& model) : QtView(model, new FormWidget(model)), form_(model) {}

    FormWidget* Window() const { return static_cast<FormWidget*>(widget_.data()); }
    void ScheduleIdleTurn() override { Window()->ScheduleIdleTurn(); }
    void SchedulePause(int milliseconds) override { Window()->SchedulePause(milliseconds); }
    void Announce(const std::string& text) override { Window()->Announce(text); }

private:
    void ShowOwn(Property property) override {
        switch (property) {
            case Property::Visible:
                if (!form_.Visible()) {
                    widget_->close();
                    break;
                }
                // Placed before it appears, and again once its frame is known.
                if (form_.Centred()) CentreOnScreen(widget_);
                widget_->show();
                if (form_.Centred()) CentreOnScreen(widget_);
                widget_->raise();
                widget_->activateWindow();
                break;
            case Property::Caption:
                widget_->setWindowTitle(ToQt(form_.Caption()));
                break;
            case Property::ClientSize: {
                const Extent size = form_.ClientSizeAt(96);
                widget_->resize(size.width, size.height);
                break;
            }
            case Property::Icons:
                widget_->setWindowIcon(PngIcon(form_.Icons()));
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

void QtView::Show(Property property) {
    switch (property) {
        case Property::Place:
            Place();
            break;
        case Property::Spoken:
            widget_->setAccessibleDescription(ToQt(SpokenDescriptionOf(model_)));
            break;
        case Property::Font: {
            const TFont& font = model_.Font();
            widget_->setFont(QtFont(font));
            QPalette palette = widget_->palette();
            const bool link = model_.kind == ControlKind::Label &&
                              !static_cast<const LabelModel&>(model_).Link().empty();
            palette.setColor(QPalette::WindowText, ToQColor(font.color, link));
            palette.setColor(QPalette::ButtonText, ToQColor(font.color, false));
            widget_->setPalette(palette);
            break;
        }
        case Property::Cursor:
            widget_->setCursor(model_.CursorShape() == TCursor::crHandPoint ? Qt::PointingHandCursor
                                                                     : Qt::ArrowCursor);
            break;
        case Property::TabStop:
            widget_->setFocusPolicy(model_.TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
            break;
        case Property::Focus:
            widget_->setFocus(Qt::OtherFocusReason);
            break;
        case Property::TabOrder: {
            QWidget* previous = nullptr;
            for (const ControlModel* control : model_.TabOrder()) {
                QWidget* next = WidgetOf(*control);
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

bool QtView::HasFocus() const { return widget_ != nullptr && widget_->hasFocus(); }

bool QtView::OnScreen() const { return widget_ != nullptr && widget_->isVisible(); }

QWidget* WidgetOf(const ControlModel& control) {
    // The cast relies on the views made through kViewMakers all deriving from QtView; a new kind
    // of view has to do so too.
    return control.Made() ? static_cast<const QtView*>(control.view.get())->Widget() : nullptr;
}

Scheme SchemeOf(const QPalette& palette) {
    Scheme scheme;
    scheme.face = FromQColor(palette.color(QPalette::Button));
    scheme.text = FromQColor(palette.color(QPalette::WindowText));
    scheme.field = FromQColor(palette.color(QPalette::Base));
    scheme.fieldText = FromQColor(palette.color(QPalette::Text));
    scheme.link = FromQColor(palette.color(QPalette::Link));
    scheme.selection = FromQColor(palette.color(QPalette::Highlight));
    scheme.selectionText = FromQColor(palette.color(QPalette::HighlightedText));
    return scheme;
}

void FollowApplicationPalette() {
    for (FormModel* form : Forms()) {
        if (QWidget* window = WidgetOf(*form)) window->setPalette(FormPalette());
        for (ControlModel* control : form->Controls())
            if (control->Made() && control->Told(Property::Font))
                control->view->Show(Property::Font);
    }
}

void FollowApplicationFont() {
    for (FormModel* form : Forms()) {
        for (ControlModel* control : form->Controls())
            if (control->Made() && control->Told(Property::Font))
                control->view->Show(Property::Font);
        form->Refit();
        form->Relayout();
    }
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
