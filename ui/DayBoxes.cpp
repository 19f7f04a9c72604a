/*
 * Turns the outcome of a day that was not written into a message box and tells the caller whether
 * one was shown. Refused characters come in the outcome's detail and are listed one by one with
 * their codes; for a failed write the detail is the reason instead.
 */
#include "ui/DayBoxes.h"

#include <QStringList>

namespace {

const QString errorCaption = QStringLiteral("ОШИБКА!!!");

// Each character with its code, since some of them (marks, invisible spaces) cannot be seen.
QString listed(const QString &characters)
{
    QStringList entries;
    for (const char32_t code : characters.toUcs4()) {
        // A zero code shows nothing between the quotes and is told by its number alone, «»
        // (U+0000). Codes are padded to four digits but never cut: 0xAD gives U+00AD, 0x1F600
        // gives U+1F600.
        const QString shown = code == 0 ? QString() : QString::fromUcs4(&code, 1);
        entries << QStringLiteral("«%1» (U+%2)").arg(shown, QString::number(code, 16).toUpper().rightJustified(4, u'0'));
    }
    return entries.join(QStringLiteral(", "));
}

} // namespace

bool ReportUnwritten(const DayOutcome &outcome, platform::Buttons failureButtons, bool withReason)
{
    switch (outcome.change) {
    case DayChange::Refused:
        platform::MessageBox(QStringLiteral("Эти знаки нельзя сохранить в записи: %1.\nЗапись не сделана: "
                                            "уберите или замените их.")
                                 .arg(listed(outcome.detail)),
                             errorCaption, platform::Buttons::Ok);
        return true;
    case DayChange::TooLarge:
        platform::MessageBox(QStringLiteral("Записи этого дня стали бы больше 16 МБ, а такой файл уже не "
                                            "прочитать.\nЗапись не сделана."),
                             errorCaption, platform::Buttons::Ok);
        return true;
    case DayChange::WriteFailed:
        platform::MessageBox(withReason ? QStringLiteral("Не удалось записать файл") + QStringLiteral(":\n")
                                              + outcome.detail + u'.'
                                        : QStringLiteral("Не удалось записать файл"),
                             errorCaption, failureButtons);
        return true;
    // Named one by one with no default, so that a compiler can warn when DayChange gains a value
    // not handled here.
    case DayChange::Written:
    case DayChange::ChangedOnDisk:
    case DayChange::Unreadable:
        break;
    }
    return false;
}
