#pragma once
// The user-visible settings and personal data. The controller window inherits this record, so
// every window reads and changes them as members of Form4; each change a dialog applies is saved
// at once by the settings store.
#include <QString>
#include <cstdint>

struct TSettingsRecord {
    bool AlwaysRemind = false;            // show the reminder even with nothing to remind of
    bool AutoClean = true;                // delete past day files at every start
    QString ProgramVersion = QStringLiteral("0.3"); // settings version; names the store key
    QString UserName = QStringLiteral("Ваше имя");
    bool NoSplash = false;                // 50 ms start-up window instead of 1000 ms
    std::int32_t CallForm = 0;            // form of address, 0–17
    std::int32_t Sex = 2;                 // 0 male, 1 female, 2 undetermined, 3–5 as the dialog lists
    bool NoHello = false;                 // leave the reminder's greeting line empty
    bool NoToolBar = false;               // hide the main window's tool bar
    std::int32_t ToolBarPos = 0;          // 0 top, 1 bottom, 2 left, 3 right
    std::int32_t HelloForm = 0;           // greeting style, 0–4
    std::int32_t NoticeMinutes = 0;       // a timed record is told of this long before its time too; 0–1440
    // The first start found past days' files that no run of the program wrote (copied from
    // Windows, a backup): none is removed before the user has answered whether to keep them.
    bool PastDaysUnasked = false;
};
