#pragma once
// `--add [--past] [ДАТА] ТЕКСТ…`: a record added from a terminal, a script or a key binding,
// through the same locked append as the record dialog's; the text from standard input when it is
// "-" or not given. A past day is refused while past days are removed at every start, unless
// `--past` asks for it.
#include <QStringList>

inline constexpr char16_t addSwitch[] = u"--add";

// The exit status: 0 added, 1 not written, 2 the command written wrong.
int AddRecord(const QStringList &rest);
