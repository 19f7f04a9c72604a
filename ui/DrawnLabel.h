#pragma once
// A label that draws itself: a line of plain text, or a picture, drawn at its place as a QLabel
// with the same font, colours and alignment draws it. The start-up window's labels are these:
// that window is all a log-on with nothing to remind of shows, and QLabel's code (its own and
// its frame's) came to a quarter of a megabyte of Qt Widgets' pages there; these are a few
// functions of the program's. A screen reader meets it as it meets a label: static text named by
// its text, or a picture named by its accessible name.
#include <QPixmap>
#include <QWidget>

class DrawnLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)

public:
    explicit DrawnLabel(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    QPixmap pixmap() const { return m_pixmap; }
    void setPixmap(const QPixmap &pixmap);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter; // QLabel's
    QPixmap m_pixmap;
};
