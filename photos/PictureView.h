#pragma once

#include <QImage>
#include <QWidget>

// The album's picture view: the picture centred, at its own size when it fits and scaled down
// smoothly with its proportions kept when it does not. In place of a picture it can show a
// notice, such as a picture file that is missing.
class PictureView : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(QWidget *parent = nullptr);

    // The picture as decoded (it may be smaller than the picture's own size, which is given).
    void setPicture(const QImage &image, const QSize &ownSize);
    void clearPicture();
    // A heading and a line under it, drawn in place of the picture.
    void showNotice(const QString &heading, const QString &detail);

    bool hasPicture() const { return !image_.isNull(); }
    QSize pictureSize() const { return ownSize_; }
    QSize decodedSize() const { return image_.size(); }
    QString noticeHeading() const { return heading_; }
    QString noticeDetail() const { return detail_; }
    // Where the picture is drawn inside the view.
    QRect pictureRect() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void paintNotice(QPainter &painter);

    QImage image_;
    QSize ownSize_;
    QString heading_;
    QString detail_;
};
