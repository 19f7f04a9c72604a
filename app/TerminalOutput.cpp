#include "app/TerminalOutput.h"

namespace terminal {

namespace {
constexpr qsizetype mostEchoed = 40;
} // namespace

// A day file may hold any byte, and a terminal takes some of them for commands (an escape
// sequence recolours it, moves the cursor or retitles the window): control characters are shown
// as `less` shows them, ^[ for escape and ^? for delete, <U+0098> for the C1 controls (byte 0x98
// of Windows-1251 is one).
QString Visible(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if (code == u'\t' || code == u'\n' || (code >= 0x20 && code < 0x7f) || code > 0x9f)
            shown += character;
        else if (code < 0x20)
            shown += u'^' + QChar(char16_t(code + 0x40));
        else if (code == 0x7f)
            shown += QStringLiteral("^?");
        else
            shown += QStringLiteral("<U+%1>").arg(QString::number(code, 16).toUpper().rightJustified(4, u'0'));
    }
    return shown;
}

void Write(FILE *stream, const QString &text)
{
    const QByteArray bytes = Visible(text).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

void Complain(const QString &message)
{
    Write(stderr, message + u'\n');
}

void ComplainStandingUnread(const QString &failure)
{
    std::fflush(stdout);
    Complain(QStringLiteral("ОШИБКА: %1; повторяющиеся записи пропущены.").arg(failure));
}

QString Shortened(const QString &argument)
{
    if (argument.size() <= mostEchoed)
        return argument;
    const qsizetype cut = argument.at(mostEchoed - 1).isHighSurrogate() ? mostEchoed - 1 : mostEchoed;
    return argument.left(cut) + u'…';
}

int WithOutputWritten(int status)
{
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return status;
    Complain(QStringLiteral("Не удалось вывести записи: стандартный вывод закрыт или переполнен."));
    return failed;
}

} // namespace terminal
