// Icons from the program's PNG images, drawn at the size each place asks for.

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <memory>
#include <vector>

#include "platform/Icons.h"
#include "platform/qt/View.h"

namespace ohmira {

namespace {

// Decodes each image once, when a size it serves is first drawn.
class PngIconEngine : public QIconEngine {
public:
    explicit PngIconEngine(const std::vector<TPngImage>& images)
        : entries_(std::make_shared<std::vector<Entry>>()) {
        // An image whose size PngSize cannot read gets no entry, so entries_ may be shorter than
        // the list given, or empty, which isNull reports.
        for (const TPngImage& png : images) {
            if (const std::optional<Extent> size = PngSize(png)) {
                entries_->push_back({png, QSize(size->width, size->height), {}, false});
            }
        }
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const QPixmap image = pixmap(rect.size(), mode, state);
        if (!image.isNull()) {
            painter->drawPixmap(
                QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, image.size(), rect), image);
        }
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const Entry* entry = Nearest(size);
        // The size comes from the entry and not from the pixmap, so asking for it decodes nothing.
        return entry != nullptr ? Fitted(entry->size, size) : QSize();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        Entry* entry = Nearest(size);
        if (entry == nullptr) return {};
        if (!entry->decoded) {
            // Set before loading, so that data which fails to decode is tried once and not again
            // at each paint; the pixmap then stays null.
            entry->decoded = true;
            entry->pixmap.loadFromData(entry->png.data, static_cast<unsigned>(entry->png.size),
                                       "PNG");
        }
        QPixmap image = entry->pixmap;
        if (image.isNull()) return image;
        // Images are only ever shrunk: a 48 by 48 image asked for at 16 by 16 is scaled, while a
        // 16 by 16 image asked for at 32 by 32 stays as it is and paint centres it.
        if (image.size() != Fitted(image.size(), size)) {
            image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        if (mode == QIcon::Disabled || mode == QIcon::Selected) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            image = QApplication::style()->generatedIconPixmap(mode, image, &option);
        }
        return image;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const Entry& entry : *entries_) sizes.append(entry.size);
        return sizes;
    }

    bool isNull() override { return entries_->empty(); }
    QString key() const override { return QStringLiteral("ohmira-png"); }
    QIconEngine* clone() const override { return new PngIconEngine(*this); }

private:
    struct Entry {
        TPngImage png;
        QSize size;
        QPixmap pixmap;
        bool decoded;
    };

    // ChooseIcon's answer is an index into entries_, since the list it sees is built from them in
    // the same order; a negative one means no image. The returned pointer stays valid because
    // entries_ does not change length after the constructor.
    Entry* Nearest(const QSize& size) const {
        std::vector<TPngImage> images;
        images.reserve(entries_->size());
        for (const Entry& entry : *entries_) images.push_back(entry.png);
        const int chosen = ChooseIcon(images, {size.width(), size.height()});
        return chosen >= 0 ? &(*entries_)[static_cast<std::size_t>(chosen)] : nullptr;
    }

    // Keeps the proportions: 64 by 32 in a box of 16 by 16 becomes 16 by 8.
    static QSize Fitted(QSize image, const QSize& box) {
        if (image.width() > box.width() || image.height() > box.height())
            image.scale(box, Qt::KeepAspectRatio);
        return image;
    }

    std::shared_ptr<std::vector<Entry>> entries_;  // shared by copies, decoded once
};

}  // namespace

// QIcon takes ownership of the engine and deletes it with its last copy.
QIcon PngIcon(const std::vector<TPngImage>& images) { return QIcon(new PngIconEngine(images)); }

}  // namespace ohmira
