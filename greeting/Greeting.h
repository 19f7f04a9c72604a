#pragma once
// The personal greeting line of the reminder window: a greeting word, a form of address that
// agrees with the user's sex, and the user's name.
#include <QString>
#include <cstdint>

// What the user chose, as the settings hold it: indexes into the greeting's tables, and the name.
struct GreetingChoices {
    std::int32_t HelloForm = 0; // greeting word
    std::int32_t Sex = 2;       // picks the table of forms of address
    std::int32_t CallForm = 0;  // form of address
    QString UserName;
};

QString ComposeGreeting(const GreetingChoices &choices);
