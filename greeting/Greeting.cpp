/*
 * Joins a greeting word, a form of address and the user's name into one line. The sex picks one of
 * three parallel tables, and the same index then picks the form in it, so one CallForm keeps its
 * meaning when the sex changes.
 */
#include "greeting/Greeting.h"

#include <array>

namespace {

// Every non-empty entry ends with its blank, or comma and blank; they are joined as they stand.
constexpr std::array<const char16_t *, 5> Greetings = {
    u"Здравствуйте, ", u"Здравствуй, ", u"Привет, ", u"Здорово, ", u"Хэллоу, ",
};

using AddressTable = std::array<const char16_t *, 18>;

// The three tables go row by row: index 2 is "Дорогой", "Дорогая" or "Дорогое". An entry inserted
// or moved in one needs the same change in the others.
constexpr AddressTable MaleForms = {
    u"",         u"Уважаемый ", u"Дорогой ", u"Любимый ", u"Многоуважаемый ", u"Господин ",
    u"Сударь ",  u"Товарищ ",   u"Мистер ",  u"Миссик ",  u"Миссисик ",       u"Сэр ",
    u"Чувак ",   u"Корешь ",    u"Дружбан ", u"Мэн ",     u"Бык ",            u"ну, ты ",
};

constexpr AddressTable FemaleForms = {
    u"",          u"Уважаемая ",  u"Дорогая ",    u"Любимая ", u"Многоуважаемая ", u"Госпожа ",
    u"Сударыня ", u"Товарищ ",    u"Мистериха ",  u"Мисс ",    u"Миссис ",         u"Мадам ",
    u"Чувиха ",   u"Корифанка ",  u"Дружбаниха ", u"Гёрла ",   u"Тёлка ",          u"ну, ты ",
};

constexpr AddressTable NeutralForms = {
    u"",          u"Уважаемое ", u"Дорогое ",     u"Любимое ", u"Многоуважаемое ", u"Господо ",
    u"Сударынё ", u"Товарищо ",  u"Мистеро ",     u"Миссо ",   u"Миссисо ",        u"Сэромадам ",
    u"Чувакихо ", u"Корешище ",  u"Дружбанище ",  u"Оно ",     u"Оно ",            u"ну, ты ",
};

const AddressTable &addressTableFor(int sex)
{
    switch (sex) {
    case 0:
        return MaleForms;
    case 1:
    case 5:
        return FemaleForms;
    default:
        return NeutralForms;
    }
}

// Out-of-range indexes can only come from a hand-edited store; they read as the first entry.
template <typename Table>
QString entryOf(const Table &table, int index)
{
    // A negative index is turned away before the cast to an unsigned type.
    const bool inRange = index >= 0 && std::size_t(index) < table.size();
    return QString::fromUtf16(table[inRange ? std::size_t(index) : 0]);
}

} // namespace

QString ComposeGreeting(const GreetingChoices &choices)
{
    // No blanks are added here: HelloForm 2, Sex 1 and CallForm 2 give "Привет, Дорогая " and then
    // the name.
    return entryOf(Greetings, choices.HelloForm) + entryOf(addressTableFor(choices.Sex), choices.CallForm)
           + choices.UserName;
}
