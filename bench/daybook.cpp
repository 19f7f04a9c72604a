// How long the day book takes from being opened to its first paint, on a month with records for
// every day against the same window with no day files: both in one process, built anew and
// alternating, after one opening of each that loads what any first window loads. Given folders
// of years of records, also how long a key typed into the search field takes to its found days
// on screen, against ripgrep's search of the same folder run between the keys, and how long the
// longest key waits while a search of the folder runs.
//   bench_daybook RUNS FULL_FOLDER EMPTY_FOLDER [YEARS_FOLDER WORD]...
// Prints the medians and their ratio, as bench_measure does.
#include "platform/desktop/Application.h"
#include "platform/widgets/Timer.h"
#include "ui/DayBook.h"
#include "ui/Unit4.h"
#include "ui/Windows.h"

#include <QDir>
#include <QKeyEvent>
#include <QElapsedTimer>
#include <QEvent>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

class FirstPaint : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

double openedUntilPainted(const QString &folder)
{
    QDir::setCurrent(folder);
    QElapsedTimer clock;
    clock.start();
    auto *book = new DayBook;
    FirstPaint probe;
    book->installEventFilter(&probe);
    book->show();
    while (!probe.painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double milliseconds = clock.nsecsElapsed() / 1e6;
    delete book;
    return milliseconds;
}

void typeKey(QWidget *field, const QString &character)
{
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, character);
    QCoreApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, character);
    QCoreApplication::sendEvent(field, &release);
}

struct TypedKey {
    double toFoundOnScreen;
    double longestKeyWhileSearching;
};

// The word typed but for its last letter, then the last letter, timed until the found days are
// painted; then the first letter typed again over a running search, timed while it is handled.
TypedKey typedLastLetter(DayBook *book, const QString &word)
{
    book->SearchField->setText(word.chopped(1));
    bool listed = false;
    const QMetaObject::Connection told = QObject::connect(book, &DayBook::foundShown, [&listed] { listed = true; });
    while (!listed)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    listed = false;
    FirstPaint probe;
    book->FoundDays->viewport()->installEventFilter(&probe);
    QElapsedTimer clock;
    clock.start();
    typeKey(book->SearchField, word.right(1));
    while (!listed || !probe.painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double found = clock.nsecsElapsed() / 1e6;
    book->FoundDays->viewport()->removeEventFilter(&probe);
    // Keys over a running search: each handled at once, the search dropped and begun anew.
    double longest = 0;
    for (int key = 0; key < 5; ++key) {
        book->SearchField->setText(word);
        const QDeadlineTimer paused(60);
        while (!paused.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        clock.restart();
        typeKey(book->SearchField, word.left(1));
        QCoreApplication::processEvents();
        longest = std::max(longest, clock.nsecsElapsed() / 1e6);
    }
    QObject::disconnect(told);
    return {found, longest};
}

// ripgrep's search of the working directory, as bench/daybook runs it beside `deloplan --find`,
// from its start to its end.
double ripgrepSearch(const QString &word)
{
    const QByteArray sought = word.toUtf8();
    const char *arguments[] = {"rg", "-l", "-F", "-E", "windows-1251", "-g", "*.day", sought.constData(), ".", nullptr};
    QElapsedTimer clock;
    clock.start();
    pid_t child = 0;
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&child, "rg", &quiet, nullptr, const_cast<char **>(arguments), environ) != 0) {
        std::fprintf(stderr, "rg could not be started\n");
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&quiet);
    int status = 0;
    waitpid(child, &status, 0);
    return clock.nsecsElapsed() / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s RUNS FULL_FOLDER EMPTY_FOLDER\n", argv[0]);
        return 2;
    }
    platform::Application app(argc, argv);
    // The program's windows, with the controller quiet, as a run has them: the book reads its
    // place in the store through the controller.
    CreateWindows({});
    Form4->hide();
    Form4->Timer1->setEnabled(false);
    const int runs = std::atoi(argv[1]);
    const QString full = QString::fromLocal8Bit(argv[2]), empty = QString::fromLocal8Bit(argv[3]);
    openedUntilPainted(full);
    openedUntilPainted(empty);
    std::vector<double> withRecords, without;
    for (int run = 0; run < runs; ++run) {
        withRecords.push_back(openedUntilPainted(full));
        without.push_back(openedUntilPainted(empty));
    }
    std::printf("day book opened until painted, median of %d alternating openings each\n", runs);
    std::printf("  %-44s %8.2f ms\n", "a month with 4 KB for every day", median(withRecords));
    std::printf("  %-44s %8.2f ms\n", "no day files", median(without));
    std::printf("  ratio %.2f (bound 1.2)\n", median(withRecords) / median(without));
    for (int folder = 4; folder + 1 < argc; folder += 2) {
        QDir::setCurrent(QString::fromLocal8Bit(argv[folder]));
        const QString word = QString::fromLocal8Bit(argv[folder + 1]);
        DayBook *book = DayBookForm.get();
        book->show();
        std::vector<double> found, searched, ripgrep, longest;
        for (int run = 0; run < runs; ++run) {
            const TypedKey typed = typedLastLetter(book, word);
            found.push_back(typed.toFoundOnScreen);
            searched.push_back(typed.toFoundOnScreen - DayBook::searchPauseMs);
            longest.push_back(typed.longestKeyWhileSearching);
            ripgrep.push_back(ripgrepSearch(word));
        }
        book->hide();
        std::printf("day book search for %s in %s, median of %d alternating runs each\n", argv[folder + 1],
                    argv[folder], runs);
        std::printf("  %-44s %8.2f ms\n", "a key typed, to its found days on screen", median(found));
        std::printf("  %-44s %8.2f ms\n", "the same less the book's pause after a key", median(searched));
        std::printf("  %-44s %8.2f ms   ratio %.2f\n", "rg -l -F over the folder", median(ripgrep),
                    median(searched) / median(ripgrep));
        std::printf("  %-44s %8.2f ms\n", "the longest key over a running search", median(longest));
    }
    DestroyWindows();
    return 0;
}
