#pragma once
// "Повторяющиеся записи": the standing records, by the date each comes next, to add, change and
// remove. Every change is made to the file as it is at that moment, under its lock, so that
// what a start wrote meanwhile (the last occurrence of a rule) is kept.
#include "records/StandingFile.h"
#include "ui/BuiltOnFirstUse.h"
#include "ui_StandingList.h"

#include <QDialog>

class StandingList : public QDialog, public Ui::StandingList {
    Q_OBJECT
public:
    StandingList();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ShowRecords();
    std::optional<StandingRecord> ChosenRecord() const;
    void Change(const std::function<bool(QList<StandingLine> &)> &change);

    void AddButtonClick();
    void EditButtonClick();
    void RemoveButtonClick();
    void CloseButtonClick();

    QList<StandingRecord> m_shown; // in the list's order
};

extern BuiltOnFirstUse<StandingList> StandingListForm;
