// How long the day book takes from being opened to its first paint, on a month with records for
// every day against the same window with no day files: both in one process, built anew and
// alternating, after one opening of each that loads what any first window loads.
//   bench_daybook RUNS FULL_FOLDER EMPTY_FOLDER
// Prints the medians and their ratio, as bench_measure does.
#include "platform/desktop/Application.h"
#include "ui/DayBook.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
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
    return 0;
}
