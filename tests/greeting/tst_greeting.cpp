/*
 * Checks the one-line greeting that ComposeGreeting joins from a greeting word, an optional form
 * of address and a name. A table of rows pins exact sentences, including the fallbacks for numbers
 * out of range and the blanks left when the name is empty. A second test sweeps number
 * combinations with an empty name and looks only at how each line ends. Both go through choicesOf,
 * so the tests set the struct's fields in a single place.
 */
#include "greeting/Greeting.h"

#include <QTest>

class TestGreeting : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs the two by name: compose_data fills the table, then compose runs once for each
    // row. Renaming one without the other breaks the pair.
    void compose_data();
    void compose();
    void everyEntryEndsWithItsBlank();
};

namespace {
GreetingChoices choicesOf(int sex, int callForm, int helloForm, const QString &name)
{
    // Designated initializers have to follow the struct's order of declaration, which is not the
    // order of the parameters. Naming the fields also keeps the three ints from being swapped
    // unnoticed.
    return {.HelloForm = helloForm, .Sex = sex, .CallForm = callForm, .UserName = name};
}
} // namespace

void TestGreeting::compose_data()
{
    // Row values fill the columns by position. The first three are all int, so a swapped pair
    // would still compile and run.
    QTest::addColumn<int>("sex");
    QTest::addColumn<int>("callForm");
    QTest::addColumn<int>("helloForm");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("greeting");

    QTest::newRow("defaults") << 2 << 0 << 0 << QStringLiteral("Ваше имя") << QStringLiteral("Здравствуйте, Ваше имя");
    QTest::newRow("male, dear, informal") << 0 << 1 << 2 << QStringLiteral("Пётр")
                                          << QStringLiteral("Привет, Уважаемый Пётр");
    QTest::newRow("sex 0 takes the male forms") << 0 << 6 << 0 << QStringLiteral("Иван")
                                                << QStringLiteral("Здравствуйте, Сударь Иван");
    QTest::newRow("sex 1 takes the female forms") << 1 << 6 << 0 << QStringLiteral("Анна")
                                                  << QStringLiteral("Здравствуйте, Сударыня Анна");
    QTest::newRow("sex 2 takes the neutral forms") << 2 << 6 << 0 << QStringLiteral("Саша")
                                                   << QStringLiteral("Здравствуйте, Сударынё Саша");
    QTest::newRow("sex 3 takes the neutral forms") << 3 << 8 << 1 << QStringLiteral("Крис")
                                                   << QStringLiteral("Здравствуй, Мистеро Крис");
    QTest::newRow("sex 4 takes the neutral forms") << 4 << 11 << 3 << QStringLiteral("Лу")
                                                   << QStringLiteral("Здорово, Сэромадам Лу");
    QTest::newRow("sex 5 takes the female forms") << 5 << 2 << 3 << QStringLiteral("Оля")
                                                  << QStringLiteral("Здорово, Дорогая Оля");
    QTest::newRow("unknown sex takes the neutral forms") << 9 << 15 << 4 << QStringLiteral("X")
                                                         << QStringLiteral("Хэллоу, Оно X");
    QTest::newRow("call form 0 adds nothing") << 0 << 0 << 1 << QStringLiteral("Боря")
                                              << QStringLiteral("Здравствуй, Боря");
    // The address brings its own blank, so the expected text keeps it at the end even with no name
    // to follow.
    QTest::newRow("empty name ends with the address blank") << 1 << 12 << 2 << QString()
                                                            << QStringLiteral("Привет, Чувиха ");
    QTest::newRow("empty name and no address end with comma and blank") << 0 << 0 << 0 << QString()
                                                                        << QStringLiteral("Здравствуйте, ");
    QTest::newRow("last entry is the same for every sex") << 1 << 17 << 2 << QStringLiteral("Вася")
                                                          << QStringLiteral("Привет, ну, ты Вася");
    // 17 is the last address, as the row above shows, so 18 is the first number past the end.
    QTest::newRow("call form out of range reads as none") << 0 << 18 << 0 << QStringLiteral("Ян")
                                                          << QStringLiteral("Здравствуйте, Ян");
    QTest::newRow("greeting out of range reads as the first") << 0 << 1 << -1 << QStringLiteral("Ян")
                                                              << QStringLiteral("Здравствуйте, Уважаемый Ян");
}

void TestGreeting::compose()
{
    QFETCH(int, sex);
    QFETCH(int, callForm);
    QFETCH(int, helloForm);
    QFETCH(QString, name);
    QFETCH(QString, greeting);
    QCOMPARE(ComposeGreeting(choicesOf(sex, callForm, helloForm, name)), greeting);
}

// Every greeting word and address is meant to be joined as it stands: a missing blank would run
// the words together.
void TestGreeting::everyEntryEndsWithItsBlank()
{
    // Sexes 3, 4 and 5 reuse these three sets of forms. Call form 0 is left out because it adds no
    // address.
    for (int sex : {0, 1, 2})
        for (int callForm = 1; callForm < 18; ++callForm)
            for (int helloForm = 0; helloForm < 5; ++helloForm) {
                const QString line = ComposeGreeting(choicesOf(sex, callForm, helloForm, QString()));
                // Exactly one blank: none would join address and name, two would leave a gap.
                QVERIFY2(line.endsWith(u' ') && !line.endsWith(QStringLiteral("  ")), qPrintable(line));
            }
}

QTEST_GUILESS_MAIN(TestGreeting)
#include "tst_greeting.moc"
