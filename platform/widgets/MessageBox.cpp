#include "platform/widgets/MessageBox.h"

#include "platform/widgets/Opener.h"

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
        return {{u"Да", QMessageBox::YesRole, IdYes}, {u"Нет", QMessageBox::ActionRole, IdNo}};
    }
    return {};
}

} // namespace

int MessageBox(const QString &text, const QString &caption, Buttons buttons)
{
    QMessageBox box(OpeningWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(caption);
    box.setText(text);
    box.setTextFormat(Qt::PlainText);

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
    return answers.back().second;
}

} // namespace platform
