#pragma once
// The About window: the program's data, a shadow of its name moving behind it, and the
// author's e-mail address as a link.
#include "ui/BuiltOnFirstUse.h"
#include "ui_Unit5.h"

#include "platform/widgets/Dialog.h"

class QTimer;

class TAboutBox : public platform::Dialog, public Ui::TAboutBox {
    Q_OBJECT
public:
    TAboutBox();

    QTimer *Timer1;
    int ShadowStep = 1;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void FormHide();
    void FormPaint();
    void Timer1Timer();
    void CopyrightMouseDown();
    void CopyrightMouseUp();
    void OKButtonClick();
};

extern BuiltOnFirstUse<TAboutBox> AboutBox;
