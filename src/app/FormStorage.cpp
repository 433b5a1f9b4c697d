#include "app/FormStorage.h"

#include "settings/IniFile.h"
#include "common/WholeNumber.h"
#include "ui/WindowFrame.h"

#include <QGuiApplication>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>
#include <QWidget>

namespace karvelo {
namespace {

// What Windows reports for a window that was never minimised or maximised, and the
// flags of a plain window: Qt has neither, so these are written as fixed values.
constexpr int NoFlags = 0;
const QString NeverMinMaxPos = QStringLiteral("-1,-1,-1,-1");

// The n-th number of a position list; commas and blanks separate, and a missing or
// unreadable number gives the fallback.
int listNumber(const QStringList &numbers, int n, int fallback)
{
    if (n >= numbers.size())
        return fallback;
    return parseWholeNumber(numbers[n]).value_or(fallback);
}

bool onScreen(const QPoint &point)
{
    return QGuiApplication::screenAt(point) != nullptr;
}

} // namespace

FormStorage::FormStorage(IniFile &ini, QWidget *window, const QString &section)
    : m_ini(ini)
    , m_window(window)
    , m_section(section)
{
}

FormStorage::~FormStorage()
{
    if (m_saved)
        return;
    try {
        SaveFormPlacement();
    } catch (...) {
        // Nothing can be reported while the window goes away; the file keeps what it had.
    }
}

QString FormStorage::desktopSuffix()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize desktop = screen ? screen->virtualSize() : QSize();
    return QStringLiteral("(%1x%2)").arg(desktop.width()).arg(desktop.height());
}

int FormStorage::pixelsPerInch()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

QString FormStorage::key(const QString &name) const
{
    return m_section + QLatin1Char('\\') + name;
}

// The list stored for the current desktop size, else the one last stored under any
// size; empty when neither holds a text.
QString FormStorage::readList(const QString &name)
{
    const QString sized = m_ini.ReadString(key(name + desktopSuffix()), QString());
    return sized.isEmpty() ? m_ini.ReadString(key(name), QString()) : sized;
}

void FormStorage::RestoreFormPlacement()
{
    IniFile::Batch batch(m_ini);
    if (m_ini.ReadInteger(key(QStringLiteral("FormVersion")), 0) >= 0) {
        // Flags have no meaning here, but a faulty value must still be noticed.
        m_ini.ReadInteger(key(QStringLiteral("Flags")), NoFlags);
        // Only the minimised position would be read back from this list, and Qt cannot
        // place a minimised window; its presence alone lets a placement apply.
        const bool minMaxFound = !readList(QStringLiteral("MinMaxPos")).isEmpty();
        const QString normPos = readList(QStringLiteral("NormPos"));
        if (minMaxFound || !normPos.isEmpty()) {
            QRect frame = frameRect(m_window); // the size is kept, only the position moves
            if (!normPos.isEmpty()) {
                const QStringList numbers = normPos.split(QRegularExpression(QStringLiteral("[, ]")),
                                                          Qt::SkipEmptyParts);
                frame.moveTo(listNumber(numbers, 0, frame.left()), listNumber(numbers, 1, frame.top()));
            }
            const int storedPpi = m_ini.ReadInteger(key(QStringLiteral("PixelsPerInch")), pixelsPerInch());
            const qint64 right = qint64(frame.left()) + frame.width();
            // The top-left corner is tested first: once it lies on a screen the far
            // corner cannot overflow.
            if (storedPpi == pixelsPerInch() && frame.left() < right && onScreen(frame.topLeft())
                && onScreen(QPoint(frame.left() + frame.width() - 1, frame.top() + frame.height() - 1)))
                moveFrameTo(m_window, frame.topLeft());
        }
    }
    m_restored = true;
}

void FormStorage::SaveFormPlacement()
{
    m_saved = true;
    IniFile::Batch batch(m_ini);
    m_ini.WriteInteger(key(QStringLiteral("FormVersion")), 0);
    if (!m_restored)
        return;
    const QString suffix = desktopSuffix();
    const QRect frame = frameRect(m_window);
    const QString normPos = QStringLiteral("%1,%2,%3,%4")
                                .arg(frame.left())
                                .arg(frame.top())
                                .arg(frame.left() + frame.width())
                                .arg(frame.top() + frame.height());
    m_ini.WriteInteger(key(QStringLiteral("Flags")), NoFlags);
    m_ini.WriteInteger(key(QStringLiteral("PixelsPerInch")), pixelsPerInch());
    m_ini.WriteString(key(QStringLiteral("MinMaxPos") + suffix), NeverMinMaxPos);
    m_ini.WriteString(key(QStringLiteral("MinMaxPos")), NeverMinMaxPos);
    m_ini.WriteString(key(QStringLiteral("NormPos") + suffix), normPos);
    m_ini.WriteString(key(QStringLiteral("NormPos")), normPos);
}

} // namespace karvelo
