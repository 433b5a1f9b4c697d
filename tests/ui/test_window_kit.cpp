#include "ui/ClickOnlyButton.h"
#include "ui/IgnoreEscape.h"
#include "ui/WindowFrame.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

// The pieces every window is built from: a button that a click alone presses, a window
// that Escape does not close, a window placed in the middle of the screen.
class WindowKitTest : public QObject
{
    Q_OBJECT

private slots:
    void buttonShowsWhatItHas_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<int>("style");

        // the style follows whether a picture is named, whether or not it loads
        const QString picture = QStringLiteral(":/no/such/picture.png");
        QTest::newRow("text and picture") << "Izberi" << picture << int(Qt::ToolButtonTextBesideIcon);
        QTest::newRow("text only") << "Izberi naslove za\ntisk posameznih karvelo" << QString()
                                   << int(Qt::ToolButtonTextOnly);
        QTest::newRow("picture only") << QString() << picture << int(Qt::ToolButtonIconOnly);
    }

    void buttonShowsWhatItHas()
    {
        QFETCH(QString, text);
        QFETCH(QString, icon);
        QFETCH(int, style);

        QWidget window;
        QToolButton *button = karvelo::addClickOnlyButton(&window, "sbIzberi", text, icon, QRect(524, 3, 86, 36), 24);
        QCOMPARE(button->parentWidget(), &window);
        QCOMPARE(button->objectName(), QStringLiteral("sbIzberi"));
        QCOMPARE(button->text(), text);
        QCOMPARE(button->geometry(), QRect(524, 3, 86, 36));
        QCOMPARE(int(button->toolButtonStyle()), style);
        if (!icon.isEmpty())
            QCOMPARE(button->iconSize(), QSize(24, 24));
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    }

    // Tab passes the button by and the keys that press a focused button stay in the field.
    void keysNeverPressTheButton()
    {
        QWidget window;
        auto *before = new QLineEdit(&window);
        QToolButton *button = karvelo::addClickOnlyButton(&window, "sbShrani", QStringLiteral("Shrani"), QString(),
                                                          QRect(0, 30, 80, 30));
        auto *after = new QLineEdit(&window);
        after->move(0, 70);
        QSignalSpy clicks(button, &QToolButton::clicked);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), after);
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
            QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(clicks.count(), 0);

        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(QApplication::focusWidget(), after);
    }

    // A dialog takes Escape as a cancel; one that ignores Escape stays open, whether the
    // key comes from one of its fields or from the dialog itself.
    void escapeLeavesTheWindowOpen_data()
    {
        QTest::addColumn<bool>("ignoring");
        QTest::addColumn<bool>("fromField");

        QTest::newRow("plain dialog closes") << false << true;
        QTest::newRow("ignoring, key in a field") << true << true;
        QTest::newRow("ignoring, key on the window") << true << false;
    }

    void escapeLeavesTheWindowOpen()
    {
        QFETCH(bool, ignoring);
        QFETCH(bool, fromField);

        QDialog dialog;
        auto *field = new QLineEdit(&dialog);
        if (ignoring)
            karvelo::ignoreEscape(&dialog);
        QSignalSpy rejected(&dialog, &QDialog::rejected);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        field->setFocus();

        QTest::keyClick(fromField ? static_cast<QWidget *>(field) : &dialog, Qt::Key_Escape);
        QCOMPARE(dialog.isVisible(), ignoring);
        QCOMPARE(rejected.count(), ignoring ? 0 : 1);

        if (ignoring) { // other keys still reach the field
            QTest::keyClicks(field, QStringLiteral("Kranj"));
            QCOMPARE(field->text(), QStringLiteral("Kranj"));
        }
    }

    void centredOnTheScreensFreeArea()
    {
        QScreen *screen = QGuiApplication::primaryScreen();
        QWidget window;
        window.resize(607, 349);
        karvelo::centreOnScreen(&window, screen);
        const QRect free = screen->availableGeometry();
        QCOMPARE(window.geometry().center(), free.center());

        window.move(3, 4);
        karvelo::centreOnScreen(&window, nullptr);
        QCOMPARE(window.pos(), QPoint(3, 4));
    }
};

QTEST_MAIN(WindowKitTest)
#include "test_window_kit.moc"
