/*
 * Builds a modal box from a list of planned buttons, runs it and returns the number that belongs
 * to the clicked one. The order within a plan carries meaning: the first button becomes the
 * default, and the last one answers Esc except in a Yes/No box. The last answer is also the result
 * when no planned button was clicked.
 */
#include "platform/widgets/MessageBox.h"

#include "platform/widgets/Opener.h"

#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <utility>
#include <vector>

namespace platform {

namespace {

struct ButtonPlan {
    const char16_t *text;
    QMessageBox::ButtonRole role;
    Answer answer;
};

// Yes/No boxes carry no button QMessageBox would take for Esc or the title bar's close.
std::vector<ButtonPlan> buttonsOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return {{u"OK", QMessageBox::AcceptRole, IdOk}};
    case Buttons::OkCancel:
        return {{u"OK", QMessageBox::AcceptRole, IdOk}, {u"Отмена", QMessageBox::RejectRole, IdCancel}};
    case Buttons::YesNo:
        // "Нет" has ActionRole here because Qt takes a box's only NoRole button for its escape
        // button.
        return {{u"Да", QMessageBox::YesRole, IdYes}, {u"Нет", QMessageBox::ActionRole, IdNo}};
    case Buttons::YesNoCancel:
        return {{u"Да", QMessageBox::YesRole, IdYes},
                {u"Нет", QMessageBox::NoRole, IdNo},
                {u"Отмена", QMessageBox::RejectRole, IdCancel}};
    }
    return {};
}

// Without an icon Qt still indents the text as if one stood there; the boxes have none, and their
// text spans the box from one margin to the other.
void RemoveIconIndent(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    auto *text = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!grid || !text)
        return;
    // Runs backwards because takeAt() moves every later item down by one index.
    for (int index = grid->count() - 1; index >= 0; --index) {
        int row, column, rows, columns;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        if (column == 0 && grid->itemAt(index)->spacerItem())
            delete grid->takeAt(index);
    }
    grid->removeWidget(text);
    // Starts in column 0, where an icon would stand, and spans both columns.
    grid->addWidget(text, 0, 0, 1, 2);
}

} // namespace

int MessageBox(const QString &text, const QString &caption, Buttons buttons)
{
    // Declared before the box, so destroyed after it: the opener is asked to take the focus once
    // the box is gone.
    const FocusReturn focusReturn;
    QMessageBox box(focusReturn.opener());
    box.setWindowModality(Qt::ApplicationModal);
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(caption);
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    RemoveIconIndent(box);

    std::vector<std::pair<QPushButton *, Answer>> answers;
    for (const ButtonPlan &plan : buttonsOf(buttons)) {
        QPushButton *button = box.addButton(QString::fromUtf16(plan.text), plan.role);
        answers.emplace_back(button, plan.answer);
    }
    box.setDefaultButton(answers.front().first);
    if (buttons != Buttons::YesNo)
        box.setEscapeButton(answers.back().first);

    box.exec();
    for (const auto &[button, answer] : answers)
        if (box.clickedButton() == button)
            return answer;
    // Reached when the box ended without a click: IdCancel for OkCancel, IdNo for YesNo.
    return answers.back().second;
}

} // namespace platform
