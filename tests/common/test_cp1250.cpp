#include "common/Cp1250.h"
#include <QTest>
class TestCp1250 : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() { QCOMPARE(karvelo::toAnsi(QStringLiteral("a")), QByteArray("a")); }
};
QTEST_APPLESS_MAIN(TestCp1250)
#include "test_cp1250.moc"
