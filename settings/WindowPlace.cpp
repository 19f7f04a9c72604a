/*
 * Keeps a window's place as one "x,y,width,height" string under the settings version's key.
 * Loading accepts only what saving could have written, give or take blanks around the numbers, and
 * otherwise gives no place. Both functions turn a RegistryError into their own failure result
 * after closing the key.
 */
#include "settings/WindowPlace.h"

#include "platform/store/Registry.h"
#include "settings/SettingsStore.h"

#include <QStringList>

std::optional<QRect> LoadWindowPlace(platform::Registry &registry, const QString &version, const QString &valueName)
{
    try {
        if (!registry.OpenKeyReadOnly(SettingsKey(version)) || !registry.ValueExists(valueName))
            return std::nullopt;
        const QStringList numbers = registry.ReadString(valueName).split(u',');
        registry.CloseKey();
        if (numbers.size() != 4)
            return std::nullopt;
        QList<int> read;
        for (const QString &number : numbers) {
            bool isNumber = false;
            read << number.trimmed().toInt(&isNumber);
            if (!isNumber)
                return std::nullopt;
        }
        // Only the size must be positive: x and y may be negative on a screen left of or above the
        // primary one.
        if (read[2] <= 0 || read[3] <= 0)
            return std::nullopt;
        return QRect(read[0], read[1], read[2], read[3]);
    } catch (const platform::RegistryError &) {
        registry.CloseKey();
        return std::nullopt;
    }
}

bool SaveWindowPlace(platform::Registry &registry, const QString &version, const QString &valueName, const QRect &place)
{
    try {
        registry.OpenKey(SettingsKey(version), true);
        registry.WriteString(valueName, QStringLiteral("%1,%2,%3,%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height()));
        registry.CloseKey();
        // Inside the try, so a failed commit also returns false.
        registry.CommitWrites();
        return true;
    } catch (const platform::RegistryError &) {
        registry.CloseKey();
        return false;
    }
}
