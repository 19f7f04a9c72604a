#pragma once
// "Повторяющиеся записи": the standing records, by the date each comes next, to add, change and
// remove, and below them the lines of the file not understood, each with why, to mend in place.
// Every change is made to the file as it is at that moment, under its lock, so that what a start
// wrote meanwhile (the last occurrence of a rule) is kept.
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
    // A row of the list: a rule, or a line of the file not understood.
    struct ShownLine {
        QString raw;
        std::optional<StandingRecord> record;
        QString problem; // why a line is not understood
    };

    void ShowRecords(const QString &chosenRaw = QString());
    const ShownLine *ChosenLine() const;
    void Change(const std::function<bool(QList<StandingLine> &)> &change);
    void MendLine(const QString &raw, const QString &mended);

    void AddButtonClick();
    void EditButtonClick();
    void RemoveButtonClick();
    void CloseButtonClick();
    void RecordListCurrentRowChanged();
    void RecordListItemChanged(QListWidgetItem *item);

    QList<ShownLine> m_shown; // in the list's order
    QString m_summary;        // what the file holds that is not understood, or why it cannot be read
};

extern BuiltOnFirstUse<StandingList> StandingListForm;
