#pragma once
// The editor of one standing record: its text, its first date typed or on the record dialog's
// calendar, its period, an optional last date, the notice days and the counted years, and a line
// that tells what the rule as edited does next (or why it cannot be saved yet).
#include "records/StandingRecord.h"
#include "ui/BuiltOnFirstUse.h"
#include "ui_StandingEditor.h"

#include <QDialog>
#include <optional>

class StandingEditor : public QDialog, public Ui::StandingEditor {
    Q_OBJECT
public:
    StandingEditor();

    // Shows `record` modally for editing; the record as saved, or nothing when the editor was
    // closed without saving. What the program wrote of it (its last occurrence) stays.
    std::optional<StandingRecord> Edit(const StandingRecord &record);

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowRecord(const StandingRecord &record);
    StandingRecord ShownRecord() const;
    QString ProblemOfShown() const;
    void ShowPeriodChoices();
    void ShowNextTime();
    QList<QCheckBox *> DayBoxes() const;

    void FirstDateEdited();
    void FirstCalendarSelectionChanged();
    void FirstCalendarPageChanged(int year, int month);
    void NoticeDaysValueChanged(int days);
    void SaveButtonClick();
    void CancelButtonClick();

    StandingRecord m_editing;
    std::optional<StandingRecord> m_saved;
};

extern BuiltOnFirstUse<StandingEditor> StandingEditorForm;
