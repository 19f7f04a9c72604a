#pragma once
// A label that draws itself: a line of plain text, or a picture, drawn at its place as a QLabel
// with the same font, colours and alignment draws it. The start-up window's labels and the
// reminder's are these: those windows are all a log-on shows, and QLabel's code (its own and its
// frame's) came to a quarter of a megabyte of Qt Widgets' pages there; these are a few functions
// of the program's. A screen reader meets it as it meets a label: static text named by its text,
// or a picture named by its accessible name.
//
// A label that marks keys draws as the designed windows drew a static text: "&" marks the next
// character, which is underlined, and "&&" shows one "&" (QLabel does so only for a label with a
// buddy, and hides the underline unless the style asks for it). A reader hears it without the
// marks.
#include <QPixmap>
#include <QWidget>

class DrawnLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool marksKeys READ marksKeys WRITE setMarksKeys)

public:
    explicit DrawnLabel(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    bool marksKeys() const { return m_marksKeys; }
    void setMarksKeys(bool marksKeys);
    QPixmap pixmap() const { return m_pixmap; }
    void setPixmap(const QPixmap &pixmap);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int textFlags() const;

    QString m_text;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter; // QLabel's
    bool m_marksKeys = false;
    QPixmap m_pixmap;
};
