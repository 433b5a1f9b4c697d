#include "dialogs/TAVizitka.h"

#include <QLabel>
#include <QTest>

using namespace karvelo;

class TestVizitka : public QObject
{
    Q_OBJECT

private slots:
    void showsVersionAndLayout();
    void linkTurnsRedUnderMouse();
    void linkClickOpensSiteAndStaysOpen();
};

namespace {

QLabel *child(QWidget *box, const char *name)
{
    return box->findChild<QLabel *>(QLatin1String(name));
}

QColor linkColour(QWidget *box)
{
    return child(box, "lLink")->palette().color(QPalette::WindowText);
}

} // namespace

void TestVizitka::showsVersionAndLayout()
{
    TAVizitka box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    QCOMPARE(box.windowTitle(), QStringLiteral("Vizitka"));
    QCOMPARE(box.size(), QSize(286, 241));
    QCOMPARE(child(&box, "lVerzija")->text(), QStringLiteral("v1.5"));
    QCOMPARE(child(&box, "Label1")->text(), QStringLiteral("Karvelo"));
    QVERIFY(!child(&box, "img")->pixmap().isNull());

    // Every caption lies whole inside the window.
    for (QLabel *label : box.findChildren<QLabel *>())
        QVERIFY2(box.rect().contains(label->geometry()), qPrintable(label->objectName()));

    QLabel *link = child(&box, "lLink");
    // The address as people write it: the host, no scheme, no trailing slash.
    QVERIFY(link->text().startsWith(QUrl(QStringLiteral(KARVELO_WEB_SITE)).host()));
    QVERIFY(!link->text().endsWith(QLatin1Char('/')));
    QVERIFY(link->font().underline());
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(linkColour(&box), QColor(0, 0, 255));
}

void TestVizitka::linkTurnsRedUnderMouse()
{
    TAVizitka box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QLabel *link = child(&box, "lLink");

    QTest::mouseMove(link, link->rect().center());
    QTRY_COMPARE(linkColour(&box), QColor(255, 0, 0));

    QTest::mouseMove(&box, QPoint(5, 5));
    QTRY_COMPARE(linkColour(&box), QColor(0, 0, 255));

    // A fresh box starts blue whatever the last one showed.
    QTest::mouseMove(link, link->rect().center());
    QTRY_COMPARE(linkColour(&box), QColor(255, 0, 0));
    TAVizitka next;
    QCOMPARE(linkColour(&next), QColor(0, 0, 255));
}

void TestVizitka::linkClickOpensSiteAndStaysOpen()
{
    TAVizitka box;
    QList<QUrl> opened;
    box.setUrlOpener([&opened](const QUrl &url) { opened.append(url); });
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    QLabel *link = child(&box, "lLink");
    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral(KARVELO_WEB_SITE))});
    QVERIFY(box.isVisible());

    // Clicks elsewhere in the box open nothing.
    QTest::mouseClick(child(&box, "Label2"), Qt::LeftButton);
    QCOMPARE(opened.size(), 1);
}

QTEST_MAIN(TestVizitka)
#include "test_vizitka.moc"
