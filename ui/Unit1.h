#pragma once
// The main window of normal mode: a picture, the menus, the tool bar and the pop-up menu, each
// command reached the same way from all three.
#include "ui/BuiltOnFirstUse.h"
#include "ui_Unit1.h"

#include <QDate>
#include <QMainWindow>

class QMenu;

class TForm1 : public QMainWindow, public Ui::TForm1 {
    Q_OBJECT
public:
    TForm1();

    // Lays the tool bar along the edge `position` names: 1 bottom, 2 left, 3 right, else top.
    void AlignToolBar(int position);

    QMenu *PopupMenu1;

    // The day book, open on `date`, above this window.
    void OpenDayBook(QDate date);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildPopupMenu();
    void ConnectCommands();
    void SizeToolButtons();
    void PlaceToolBar();

    void N2Click();  // new record
    void N19Click(); // day book
    void N21Click(); // standing records
    void N10Click(); // clean-up
    void N4Click();  // exit
    void N9Click();  // settings
    void N11Click(); // personal data
    void N7Click();  // help
    void N6Click();  // about
    void SpeedButton1Click();
    void FormClose();

    int m_toolBarPosition = 0;
};

extern BuiltOnFirstUse<TForm1> Form1;
