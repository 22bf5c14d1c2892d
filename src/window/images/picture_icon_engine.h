#pragma once

// An icon over pictures whose sizes are known beforehand: a picture is read the first time it
// is drawn, so that an icon costs nothing until shown and only the sizes shown are read (a
// QIcon given file names reads every one of them at once, 2x renders included).

#include <QIconEngine>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace tavorel::images {

struct Picture {
    QString file;
    // In pixels.
    QSize size;
};

class PictureIconEngine final : public QIconEngine {
  public:
    explicit PictureIconEngine(QList<Picture> pictures);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine* clone() const override;
    bool isNull() override;

  private:
    struct Entry {
        Picture picture;
        QPixmap pixmap;  // null until read
    };
    // As QIcon chooses among its pictures: the smallest that covers `size`, else the largest.
    [[nodiscard]] Entry* BestFor(const QSize& size);

    QList<Entry> entries_;
};

}  // namespace tavorel::images
