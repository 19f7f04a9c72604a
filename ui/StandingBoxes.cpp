/*
 * Words the outcome of a run over the standing records and shows it in up to two boxes, first the
 * lines not understood, then the failure to write; a run with neither shows nothing.
 */
#include "ui/StandingBoxes.h"

#include "platform/widgets/MessageBox.h"

#include <QStringList>

namespace {
const QString caption = QStringLiteral("Повторяющиеся записи");
} // namespace

QString LineNumbers(const QList<int> &numbers)
{
    QStringList listed;
    for (const int number : numbers)
        listed << QString::number(number);
    // No numbers give an empty string and one number stands alone; takeLast() below needs a list
    // that is not empty.
    if (listed.size() < 2)
        return listed.join(QString());
    // For 3, 7, 12 this takes 12 off, the rest join as "3, 7", and the result is "3, 7 и 12".
    const QString last = listed.takeLast();
    return listed.join(QStringLiteral(", ")) + QStringLiteral(" и ") + last;
}

void ReportOccurrenceRun(const OccurrenceRun &run)
{
    if (!run.notUnderstood.isEmpty())
        platform::MessageBox((run.notUnderstood.size() == 1
                                  ? QStringLiteral("В файле повторяющихся записей «%1» непонятна строка %2. Она оставлена "
                                                   "как есть; поправьте её в окне «Повторяющиеся записи» или в самом файле.")
                                  : QStringLiteral("В файле повторяющихся записей «%1» непонятны строки %2. Они оставлены "
                                                   "как есть; поправьте их в окне «Повторяющиеся записи» или в самом файле."))
                                 .arg(QString::fromLatin1(StandingFileName), LineNumbers(run.notUnderstood)),
                             caption, platform::Buttons::Ok);
    if (!run.failure.isEmpty())
        platform::MessageBox(QStringLiteral("Повторяющиеся записи не удалось записать в дни: %1.").arg(run.failure),
                             caption, platform::Buttons::Ok);
}
