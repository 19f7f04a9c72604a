/*
 * Writes the settings through SaveSettings and says in one message box what a store operation came
 * to; a failed write takes the same path, as WriteFailed, while a successful one shows nothing.
 */
#include "ui/SaveSettings.h"

#include "platform/store/Registry.h"
#include "platform/widgets/MessageBox.h"
#include "settings/SettingsStore.h"
#include "ui/Unit4.h"

void StoreSettings()
{
    if (!SaveSettings(*Form4, *Form4->Registry))
        ReportStoreOutcome(StoreOutcome::WriteFailed);
}

void ReportStoreOutcome(StoreOutcome outcome)
{
    // Shared by both read failures, whose boxes differ only in the title.
    const QString readFailure = QStringLiteral("Не вы постарались?\nЕсли да, то больше с реестром не играйтесь\n"
                                               "Если вы не при чём, то сообщите о глюке автору");
    // There is no default branch, so an outcome without a case here would be passed over with no
    // box.
    switch (outcome) {
    case StoreOutcome::ReadFailed:
        platform::MessageBox(readFailure, QStringLiteral("Ошибка при чтении реестра"), platform::Buttons::Ok);
        break;
    case StoreOutcome::ImportReadFailed:
        platform::MessageBox(readFailure, QStringLiteral("Обновление: ошибка при чтении реестра"),
                             platform::Buttons::Ok);
        break;
    case StoreOutcome::Imported:
        platform::MessageBox(QStringLiteral("Импорт настроек предыдущей версии\nуспешно выполнен"),
                             QStringLiteral("Обновление настроек"), platform::Buttons::Ok);
        break;
    case StoreOutcome::WriteFailed:
        platform::MessageBox(QStringLiteral("Глюк???"), QStringLiteral("Ошибка при записи в реестр"),
                             platform::Buttons::Ok);
        break;
    }
}
