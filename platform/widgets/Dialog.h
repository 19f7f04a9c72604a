#pragma once
// A dialog as the program's windows behave: Esc closes nothing (QDialog would reject on it).
#include <QDialog>

namespace platform {

class Dialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace platform
