#include "ui/NumSpinEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <climits>

using karvelo::NumSpinEdit;

// The number fields: what typing, stepping and setting by the program leave in the field.
class NumSpinEditTest : public QObject
{
    Q_OBJECT

private:
    enum Field { Dimension, Count };

    static void makeField(NumSpinEdit &edit, Field field)
    {
        if (field == Count)
            edit.setRange(1, 100);
    }

private slots:
    void typing_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("initial");
        QTest::addColumn<QString>("typed"); // replaces the whole text; "\b" clears it
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("value");

        QTest::newRow("count: 0 shows 1") << int(Count) << 5 << "0"
                                          << "1" << 1;
        QTest::newRow("count: 250 shows 100") << int(Count) << 5 << "250"
                                              << "100" << 100;
        QTest::newRow("count: cleared shows 1") << int(Count) << 5 << "\b"
                                                << "1" << 1;
        QTest::newRow("count: minus shows 1") << int(Count) << 5 << "-"
                                              << "1" << 1;
        QTest::newRow("count: 42") << int(Count) << 5 << "42"
                                   << "42" << 42;
        QTest::newRow("margin: negative accepted") << int(Dimension) << 5 << "-12"
                                                   << "-12" << -12;
        QTest::newRow("margin: cleared shows 0") << int(Dimension) << 5 << "\b"
                                                 << "0" << 0;
        QTest::newRow("margin: plain form") << int(Dimension) << 5 << "+007"
                                            << "7" << 7;
        QTest::newRow("margin: letters refused") << int(Dimension) << 5 << "1x2 mm"
                                                 << "12" << 12;
        QTest::newRow("margin: sign inside refused") << int(Dimension) << 5 << "3-4"
                                                     << "34" << 34;
        QTest::newRow("margin: kept within int") << int(Dimension) << 5 << "99999999999"
                                                 << "2147483647" << INT_MAX;
        QTest::newRow("margin: lone minus waits") << int(Dimension) << 5 << "-"
                                                  << "-" << 0;
    }

    void typing()
    {
        QFETCH(int, field);
        QFETCH(int, initial);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, value);

        NumSpinEdit edit;
        makeField(edit, Field(field));
        edit.setValue(initial);
        edit.selectAll();
        QSignalSpy edited(&edit, &NumSpinEdit::valueEdited);
        if (typed == QLatin1String("\b"))
            QTest::keyClick(&edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(&edit, typed);

        QCOMPARE(edit.text(), shown);
        QCOMPARE(edit.value(), value);
        // The caret stays behind the digits just typed.
        QCOMPARE(edit.findChild<QLineEdit *>()->cursorPosition(), int(shown.size()));
        QVERIFY(edited.count() >= 1);
    }

    void caretKeepsItsPlace()
    {
        NumSpinEdit edit;
        edit.setValue(100);
        auto *line = edit.findChild<QLineEdit *>();
        line->setCursorPosition(1);
        QTest::keyClicks(&edit, "+");
        QCOMPARE(edit.text(), QStringLiteral("100"));
        QCOMPARE(line->cursorPosition(), 1);
        QTest::keyClicks(&edit, "5");
        QCOMPARE(edit.text(), QStringLiteral("1500"));
        QCOMPARE(line->cursorPosition(), 2);
    }

    void stepping_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("initial");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("value");

        QTest::newRow("count: Down at 1 stays 1") << int(Count) << 1 << int(Qt::Key_Down) << 1;
        QTest::newRow("count: Up at 100 stays 100") << int(Count) << 100 << int(Qt::Key_Up) << 100;
        QTest::newRow("count: Up") << int(Count) << 7 << int(Qt::Key_Up) << 8;
        QTest::newRow("margin: Down below 0") << int(Dimension) << 0 << int(Qt::Key_Down) << -1;
        QTest::newRow("margin: Up at the int limit") << int(Dimension) << INT_MAX << int(Qt::Key_Up) << INT_MAX;
    }

    void stepping()
    {
        QFETCH(int, field);
        QFETCH(int, initial);
        QFETCH(int, key);
        QFETCH(int, value);

        NumSpinEdit edit;
        makeField(edit, Field(field));
        edit.setValue(initial);
        QSignalSpy edited(&edit, &NumSpinEdit::valueEdited);
        QTest::keyClick(&edit, Qt::Key(key));
        QCOMPARE(edit.value(), value);
        QCOMPARE(edit.text(), QString::number(value));
        // A step that leaves the value as it was is no change of the user's.
        QCOMPARE(edited.count(), value == initial ? 0 : 1);
    }

    void wheelStepsByOne()
    {
        NumSpinEdit edit;
        edit.setRange(1, 100);
        edit.setValue(10);
        edit.resize(61, 21);
        const QPointF at(30, 10);
        QWheelEvent wheel(at, edit.mapToGlobal(at), QPoint(), QPoint(0, 3 * 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&edit, &wheel);
        QCOMPARE(edit.value(), 13); // three notches
    }

    void valueSetByTheProgram_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("value");

        QTest::newRow("count: 0 shows 1") << int(Count) << 0 << 1;
        QTest::newRow("count: 500 shows 100") << int(Count) << 500 << 100;
        QTest::newRow("count: in range") << int(Count) << 37 << 37;
        QTest::newRow("margin: negative") << int(Dimension) << -20 << -20;
        QTest::newRow("margin: int minimum") << int(Dimension) << INT_MIN << INT_MIN;
    }

    void valueSetByTheProgram()
    {
        QFETCH(int, field);
        QFETCH(int, set);
        QFETCH(int, value);

        NumSpinEdit edit;
        makeField(edit, Field(field));
        QSignalSpy edited(&edit, &NumSpinEdit::valueEdited);
        edit.setValue(set);
        QCOMPARE(edited.count(), 0);
        QCOMPARE(edit.value(), value);
        QCOMPARE(edit.text(), QString::number(value));
    }

    void loneSignResolvedOnFocusLoss()
    {
        QWidget window;
        auto *edit = new NumSpinEdit(&window);
        auto *other = new NumSpinEdit(&window);
        other->move(0, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, "-");
        QCOMPARE(edit->text(), QStringLiteral("-"));
        other->setFocus();
        QCOMPARE(edit->text(), QStringLiteral("0"));
        QCOMPARE(edit->value(), 0);
    }
};

QTEST_MAIN(NumSpinEditTest)
#include "test_numspinedit.moc"
