// The style's standard icons as the program's style hands them out: nothing read until one is
// drawn, and then drawn exactly as the style it wraps draws them.
#include "platform/widgets/DeferredStandardIcons.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTest>
#include <memory>

namespace {

// Qt loads its image format plugins as shared libraries from a folder named imageformats, so the
// process's own memory map tells whether one has been loaded.
bool imagePluginMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

QImage painted(const QIcon &icon, const QRect &rect, QIcon::Mode mode)
{
    // The image is larger than the rectangle the test draws into, so an icon drawn off its place
    // or beyond its bounds shows up in the comparison.
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds whatever was in its memory; unfilled, two equal drawings could differ by
    // chance.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, rect, Qt::AlignCenter, mode);
    return image;
}

} // namespace

Q_DECLARE_METATYPE(QStyle::StandardPixmap)

class TestDeferredStandardIcons : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test runs these slots in the order declared. This one comes before the drawing tests,
    // since a plugin they load may stay mapped and would spoil its first check.
    void readsNothingUntilDrawn();
    void drawnAsTheWrappedStyleDraws_data();
    void drawnAsTheWrappedStyleDraws();

private:
    // A second instance of the style that was wrapped, made by initTestCase and asked directly for
    // the icons to compare with.
    std::unique_ptr<QStyle> m_wrapped;
};

void TestDeferredStandardIcons::initTestCase()
{
    // Taken before the installation, because afterwards the application's style is the proxy.
    const QString styleName = QApplication::style()->name();
    platform::InstallDeferredStandardIcons();
    auto *installed = qobject_cast<QProxyStyle *>(QApplication::style());
    QVERIFY(installed);
    QCOMPARE(installed->baseStyle()->name(), styleName);
    m_wrapped.reset(QStyleFactory::create(styleName));
}

void TestDeferredStandardIcons::readsNothingUntilDrawn()
{
    QVERIFY(!imagePluginMapped());
    const QIcon arrow = QApplication::style()->standardIcon(QStyle::SP_ArrowLeft);
    const QIcon extension = QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    QVERIFY(!imagePluginMapped());
    // Empty icons would read nothing either; the pixmaps show that these two can really be drawn.
    QVERIFY(!arrow.pixmap(16).isNull());
    QVERIFY(!extension.pixmap(16).isNull());
}

void TestDeferredStandardIcons::drawnAsTheWrappedStyleDraws_data()
{
    QTest::addColumn<QStyle::StandardPixmap>("standardIcon");
    QTest::newRow("tool bar extension, horizontal") << QStyle::SP_ToolBarHorizontalExtensionButton;
    QTest::newRow("tool bar extension, vertical") << QStyle::SP_ToolBarVerticalExtensionButton;
    QTest::newRow("calendar's previous month") << QStyle::SP_ArrowLeft;
    QTest::newRow("calendar's next month") << QStyle::SP_ArrowRight;
    QTest::newRow("drawn by the style itself") << QStyle::SP_TitleBarCloseButton;
    QTest::newRow("an icon the style has not") << QStyle::SP_CustomBase;
}

void TestDeferredStandardIcons::drawnAsTheWrappedStyleDraws()
{
    QFETCH(QStyle::StandardPixmap, standardIcon);
    const QIcon deferred = QApplication::style()->standardIcon(standardIcon);
    const QIcon real = m_wrapped->standardIcon(standardIcon);
    QCOMPARE(deferred.isNull(), real.isNull());
    QCOMPARE(deferred.availableSizes(), real.availableSizes());
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
        for (const int side : {8, 13, 16, 32}) {
            const QSize size(side, side);
            QCOMPARE(deferred.actualSize(size, mode), real.actualSize(size, mode));
            QCOMPARE(deferred.pixmap(size, mode).toImage(), real.pixmap(size, mode).toImage());
        }
        // A rectangle that is neither square nor at the origin also compares how the icon is
        // fitted and centred, which the square pixmaps above cannot show.
        QCOMPARE(painted(deferred, QRect(3, 5, 21, 17), mode), painted(real, QRect(3, 5, 21, 17), mode));
    }
}

QTEST_MAIN(TestDeferredStandardIcons)
#include "tst_deferredstandardicons.moc"
