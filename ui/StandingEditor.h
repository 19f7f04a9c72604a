#pragma once
// The editor of one standing record: its text, its first date on the record dialog's calendar,
// its period, an optional last date, the notice days and the counted years.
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

private:
    void ShowRecord(const StandingRecord &record);
    std::optional<StandingRecord> TypedRecord();
    void ShowPeriodChoices();
    QList<QCheckBox *> DayBoxes() const;

    void SaveButtonClick();
    void CancelButtonClick();

    StandingRecord m_editing;
    std::optional<StandingRecord> m_saved;
};

extern BuiltOnFirstUse<StandingEditor> StandingEditorForm;
