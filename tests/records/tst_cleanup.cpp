// The clean-up reads dates back from file names with the user's short date format, so this suite
// runs once per format (CTest sets LC_ALL) and each run takes the cases written for its format;
// the British dd/MM/yyyy writes its names as dd.MM.yyyy and takes the Russian cases.
#include "platform/text/ShortDateFormat.h"
#include "records/Day.h"
#include "records/DaySearch.h"
#include "records/DayFile.h"
#include "records/Journal.h"
#include "records/Unit7.h"
#include "tests/support/Sandbox.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <algorithm>

class TestCleanup : public QObject {
    Q_OBJECT
private slots:
    void runsUnderAKnownFormat();
    void clean_data();
    void clean();
    void readOnlyPastFileCountsButStays();
    void pastDaysAreToldBeforeTheyGo_data();
    void pastDaysAreToldBeforeTheyGo();
    void russianNamesServeWhereTheLocalesHaveNoFile();
};

namespace {
const QStringList knownFormats = {QStringLiteral("dd.MM.yyyy"), QStringLiteral("yyyy-MM-dd"),
                                  QStringLiteral("dd.MM.yy")};

QString format()
{
    return platform::ShortDateFormat::system().pattern();
}

QString dayFile(QDate date)
{
    return DayFileName(date);
}
} // namespace

void TestCleanup::runsUnderAKnownFormat()
{
    QVERIFY2(knownFormats.contains(format()), qPrintable(format()));
    // Where the locale joins its numbers with "/", the names join them with "." instead.
    if (QLocale::system().dateFormat(QLocale::ShortFormat).contains(u'/'))
        QCOMPARE(dayFile(QDate(2001, 9, 30)), QStringLiteral("30.09.2001.day"));
}

void TestCleanup::clean_data()
{
    QTest::addColumn<QDate>("limit");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<bool>("result");

    const QDate october1(2001, 10, 1);
    const QDate today = QDate::currentDate();
    const QStringList todayAndTomorrow = {dayFile(today), dayFile(today.addDays(1))};

    QTest::newRow("today's and tomorrow's files stay")
        << today << todayAndTomorrow << todayAndTomorrow << false;
    QTest::newRow("no day files") << october1 << QStringList{QStringLiteral("notes.txt")}
                                  << QStringList{QStringLiteral("notes.txt")} << false;
    QTest::newRow("a name that is no date stays")
        << october1 << QStringList{QStringLiteral("notes.day")} << QStringList{QStringLiteral("notes.day")} << false;

    {
        // Syncthing's, Nextcloud's and ownCloud's names for a past day's conflict copies: the
        // day goes where its name reads back, the copies always stay.
        const QString past = dayFile(QDate(2001, 9, 29));
        const QString stem = past.chopped(4);
        QStringList copies{stem + QStringLiteral(".sync-conflict-20010929-101500-ABCDEFG.day"),
                           stem + QStringLiteral(" (conflicted copy 2001-09-29 101500).day"),
                           stem + QStringLiteral("_conflict-20010929-101500.day")};
        std::sort(copies.begin(), copies.end());
        const bool pastReadsBack = format() != QLatin1String("yyyy-MM-dd");
        QStringList files = copies;
        files << past;
        QStringList kept = pastReadsBack ? copies : files;
        std::sort(kept.begin(), kept.end());
        QTest::newRow("a past day's conflict copies stay") << october1 << files << kept << pastReadsBack;
    }
    if (format() == QLatin1String("dd.MM.yyyy")) {
        QTest::newRow("two past days go, today and later stay")
            << october1
            << QStringList{QStringLiteral("29.09.2001.day"), QStringLiteral("30.09.2001.day"),
                           QStringLiteral("01.10.2001.day"), QStringLiteral("02.10.2001.day")}
            << QStringList{QStringLiteral("01.10.2001.day"), QStringLiteral("02.10.2001.day")} << true;
        QTest::newRow("two numbers and the dot before a missing third stay")
            << october1 << QStringList{QStringLiteral("1.2.day")} << QStringList{QStringLiteral("1.2.day")} << false;
        QTest::newRow("a day that does not exist stays")
            << october1 << QStringList{QStringLiteral("31.02.2001.day")}
            << QStringList{QStringLiteral("31.02.2001.day")} << false;
        QTest::newRow("a date written otherwise than this format writes it stays")
            << october1 << QStringList{QStringLiteral("9.9.2001.day"), QStringLiteral("29.09.2001 .day")}
            << QStringList{QStringLiteral("29.09.2001 .day"), QStringLiteral("9.9.2001.day")} << false;
        QTest::newRow("a hidden past file is not found")
            << october1 << QStringList{QStringLiteral(".29.09.2001.day")} << QStringList{} << false;
        QTest::newRow("other extensions stay")
            << october1 << QStringList{QStringLiteral("29.09.2001.txt"), QStringLiteral("29.09.2001.day.bak")}
            << QStringList{QStringLiteral("29.09.2001.day.bak"), QStringLiteral("29.09.2001.txt")} << false;
    }
    if (format() == QLatin1String("yyyy-MM-dd")) {
        QTest::newRow("with another separator than the dot nothing parses")
            << october1 << QStringList{QStringLiteral("2001-09-29.day"), QStringLiteral("2001-09-30.day")}
            << QStringList{QStringLiteral("2001-09-29.day"), QStringLiteral("2001-09-30.day")} << false;
    }
    if (format() == QLatin1String("dd.MM.yy")) {
        QTest::newRow("two-digit years fall in this century")
            << october1 << QStringList{QStringLiteral("30.12.99.day"), QStringLiteral("29.09.01.day")}
            << QStringList{QStringLiteral("30.12.99.day")} << true;
    }
}

void TestCleanup::clean()
{
    QFETCH(QDate, limit);
    QFETCH(QStringList, files);
    QFETCH(QStringList, kept);
    QFETCH(bool, result);
    Sandbox sandbox;
    for (const QString &name : files)
        sandbox.write(name, QByteArrayLiteral("record\r\n\r\n"));

    // What the first start asks about is what the clean-up then removes.
    const int removed = int(std::count_if(files.cbegin(), files.cend(), [&](const QString &name) {
        return !name.startsWith(u'.') && !kept.contains(name);
    }));
    QCOMPARE(PastDaysToClean(Journal::whole(), limit).count, removed);
    QCOMPARE(CleanOldRecords(Journal::whole(), limit), result);
    QCOMPARE(sandbox.files(), kept);
    for (const QString &name : files)
        if (name.startsWith(u'.'))
            QVERIFY2(sandbox.exists(name), qPrintable(name));
}

// A file the user protected counts as found, so the main window reports a removal, but stays.
void TestCleanup::readOnlyPastFileCountsButStays()
{
    if (platform::ShortDateFormat::system().separator() != u'.')
        QSKIP("only names with \".\" between the numbers are read back");
    Sandbox sandbox;
    const QString past = dayFile(QDate(2001, 9, 29));
    sandbox.write(past, QByteArrayLiteral("keep"));
    QFile::setPermissions(sandbox.path(past), QFileDevice::ReadOwner);
    QDir().mkdir(dayFile(QDate(2001, 9, 28)));

    QVERIFY(CleanOldRecords(Journal::whole(), QDate(2001, 10, 1)));
    QCOMPARE(sandbox.read(past), QByteArrayLiteral("keep"));
    QVERIFY(QFileInfo(dayFile(QDate(2001, 9, 28))).isDir());
}

void TestCleanup::pastDaysAreToldBeforeTheyGo_data()
{
    QTest::addColumn<QList<QDate>>("past");
    QTest::addColumn<QString>("words");
    const QDate september30(2001, 9, 30);
    QTest::newRow("one day") << QList<QDate>{september30} << QStringLiteral("1 день, 30.09.2001");
    QTest::newRow("three days, listed in any order")
        << QList<QDate>{september30, QDate(2001, 9, 2), QDate(2001, 9, 14)}
        << QStringLiteral("3 дня, с 02.09.2001 по 30.09.2001");
    QList<QDate> eleven;
    for (int day = 1; day <= 11; ++day)
        eleven << QDate(2000, 12, day + 10);
    QTest::newRow("eleven days") << eleven << QStringLiteral("11 дней, с 11.12.2000 по 21.12.2000");
}

// The first start's question names how many past days' files would go, and from when to when;
// today's file, a name that is no date and a file the clean-up keeps are not among them.
void TestCleanup::pastDaysAreToldBeforeTheyGo()
{
    QFETCH(QList<QDate>, past);
    QFETCH(QString, words);
    if (platform::ShortDateFormat::system().separator() != u'.')
        QSKIP("only names with \".\" between the numbers are read back");
    Sandbox sandbox;
    for (const QDate date : past)
        sandbox.write(dayFile(date), QByteArrayLiteral("record\r\n\r\n"));
    sandbox.write(dayFile(QDate(2001, 10, 1)), QByteArrayLiteral("today"));
    sandbox.write(QStringLiteral("notes.day"), QByteArrayLiteral("no date"));
    const QString protectedDay = dayFile(QDate(1999, 1, 1));
    sandbox.write(protectedDay, QByteArrayLiteral("keep"));
    QFile::setPermissions(sandbox.path(protectedDay), QFileDevice::ReadOwner);

    const PastDays days = PastDaysToClean(Journal::whole(), QDate(2001, 10, 1));
    QCOMPARE(days.count, past.size());
    QCOMPARE(PastDaysWords(days), words);
}

// Days written by a Russian Windows (dd.MM.yyyy) are read and added to under any other format
// where the locale's name has no file; the clean-up still deletes only the locale's names.
void TestCleanup::russianNamesServeWhereTheLocalesHaveNoFile()
{
    Sandbox sandbox;
    const QDate onlyRussian(2026, 12, 17), both(2026, 12, 18);
    const bool sameFormat = format() == QStringLiteral("dd.MM.yyyy");
    sandbox.write(QStringLiteral("17.12.2026.day"), "ru\r\n\r\n");
    sandbox.write(QStringLiteral("18.12.2026.day"), "ru too\r\n\r\n");
    if (!sameFormat)
        sandbox.write(dayFile(both), "local\r\n\r\n");

    Day russian(onlyRussian);
    QCOMPARE(russian.load(), Day::State::Records);
    QCOMPARE(russian.fileName(), QStringLiteral("17.12.2026.day"));
    QCOMPARE(russian.append(u"more").change, DayChange::Written);
    QCOMPARE(sandbox.read(QStringLiteral("17.12.2026.day")), QByteArray("ru\r\n\r\nmore\r\n\r\n"));
    QVERIFY(DayHasFile(onlyRussian));
    Day local(both);
    local.load();
    QCOMPARE(local.text(), sameFormat ? QStringLiteral("ru too\r\n\r\n") : QStringLiteral("local\r\n\r\n"));

    QList<QDate> listed;
    QStringList listedHoldingRu;
    for (const DatedDayFile &file : Journal::whole().dayFiles()) {
        listed << file.date;
        if (sandbox.read(file.name).contains("ru"))
            listedHoldingRu << file.name;
    }
    QCOMPARE(listed, (QList<QDate>{onlyRussian, both}));
    // The search, which reads the files while it still lists them, reads the files the listing
    // gives: never a Russian name where the locale's name stands for the date.
    QStringList found;
    for (const FoundDay &day : FindInDays(DaySearch::of(u"ru").value(), FoundKept::Lines))
        found << day.file.name;
    QCOMPARE(found, listedHoldingRu);

    CleanOldRecords(Journal::whole(), QDate(2027, 1, 1));
    QStringList kept{QStringLiteral("17.12.2026.day"), QStringLiteral("18.12.2026.day")};
    // Only a format joined by "." reads its own names back (see clean_data).
    if (platform::ShortDateFormat::system().separator() != u'.')
        kept << dayFile(both);
    kept.sort();
    QCOMPARE(sandbox.files(), sameFormat ? QStringList() : kept);
}

QTEST_GUILESS_MAIN(TestCleanup)
#include "tst_cleanup.moc"
