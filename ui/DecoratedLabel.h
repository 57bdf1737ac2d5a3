#pragma once

#include <QColor>
#include <QPainterPath>
#include <QStringList>
#include <QWidget>

// Text drawn in outline with a 3-D extrusion: a darker copy of the letters stepped down and
// right by the depth in pixels, and on top the letters in the face colour with a dark outline.
// The background stays transparent. Carriage returns and line feeds break lines; a long path
// wraps after its separators.
class DecoratedLabel : public QWidget {
    Q_OBJECT
public:
    explicit DecoratedLabel(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return labelText; }
    void setFaceColor(const QColor &color);
    void setOutlineColor(const QColor &color);
    void setDepth(int pixels);
    void setAlignment(Qt::Alignment alignment);
    void setWordWrap(bool wrap);

    // The text broken into the lines drawn at the label's present width.
    QStringList lines() const;
    // The widest line's width in pixels, without outline and extrusion.
    int widestLineWidth() const;
    // The height the whole text needs at that width, outline and extrusion included.
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int textAreaWidth(int labelWidth) const;
    QStringList linesAt(int labelWidth) const;
    QStringList wrapped(const QString &paragraph, int areaWidth) const;
    QPainterPath textOutline() const;

    QString labelText;
    QColor faceColor = Qt::red;
    QColor outlineColor = Qt::black;
    int depth = 0;
    Qt::Alignment alignment = Qt::AlignCenter;
    bool wordWrap = true;
};
