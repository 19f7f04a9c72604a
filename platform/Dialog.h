#pragma once
// A dialog that behaves as the program's dialogs were designed: Esc closes nothing. QDialog
// would take Esc for "reject" and close itself.
#include <QDialog>

namespace platform {

class Dialog : public QDialog {
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace platform
