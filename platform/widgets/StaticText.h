#pragma once
// A static text as the designed windows drew one: "&" marks the next character, which is
// underlined, and "&&" shows one "&". QLabel does so only for a label with a buddy, and hides
// the underline unless the style asks for it.
#include <QLabel>

namespace platform {

class StaticText : public QLabel {
public:
    using QLabel::QLabel;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace platform
