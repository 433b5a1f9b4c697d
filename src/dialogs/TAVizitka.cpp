#include "dialogs/TAVizitka.h"

#include "common/Version.h"
#include "ui/WindowFrame.h"
#include "ui/WindowText.h"

#include <QDesktopServices>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

static void initDialogResources()
{
    Q_INIT_RESOURCE(dialogs);
}

namespace karvelo {

namespace {

constexpr QSize kClientSize(286, 241);
constexpr int kEdgeMargin = 15;

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The address as the link shows it: no scheme, no trailing slash ("karvelo.example").
QString linkText(const QUrl &url)
{
    QString text = url.toDisplayString(QUrl::RemoveScheme | QUrl::RemoveUserInfo);
    if (text.startsWith(QLatin1String("//")))
        text.remove(0, 2);
    while (text.endsWith(QLatin1Char('/'))) // a bare root path survives StripTrailingSlash
        text.chop(1);
    return text;
}

} // namespace

TAVizitka::TAVizitka(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_openUrl([](const QUrl &url) { QDesktopServices::openUrl(url); }) // a failure stays silent
{
    initDialogResources();
    setObjectName(QStringLiteral("AVizitka"));
    setWindowTitle(QStringLiteral("Vizitka"));
    setFont(tahomaFont(11));
    setFixedSize(kClientSize);

    m_img = new QLabel(this);
    m_img->setObjectName(QStringLiteral("img"));
    m_img->setGeometry(15, 15, 32, 32);
    m_img->setPixmap(QPixmap(QStringLiteral(":/dialogs/karvelo.png")));

    m_Label1 = makeLabel(this, "Label1", QStringLiteral("Karvelo"));
    QFont titleFont(QStringLiteral("Trebuchet MS"));
    titleFont.setPixelSize(21);
    titleFont.setBold(true);
    m_Label1->setFont(titleFont);
    m_Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_Label1->setGeometry(20, 15, 246, 27);

    m_lVerzija = makeLabel(this, "lVerzija", QStringLiteral("v1.0"));
    m_lVerzija->move(135, 45);

    m_Label2 = makeLabel(this, "Label2", QStringLiteral("Program za tiskanje etiket"));
    m_Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_Label2->setGeometry(20, 70, 246, 13);

    m_Label4 = makeLabel(this, "Label4", QStringLiteral("© 2026 Seltrix"));
    m_Label4->move(15, 215);
    m_Label4->adjustSize();

    m_lLink = makeLabel(this, "lLink", linkText(webSite()));
    QFont linkFont = tahomaFont(11);
    linkFont.setUnderline(true);
    m_lLink->setFont(linkFont);
    m_lLink->setCursor(Qt::PointingHandCursor);
    m_lLink->setMouseTracking(true);
    m_lLink->installEventFilter(this);
    m_lLink->adjustSize();
    // A longer address than the designed one grows to the left instead of off the window.
    m_lLink->move(qMin(195, width() - kEdgeMargin - m_lLink->width()), 215);
    setLinkColour(Qt::blue);

    FormCreate();
    setTitleBar(this, TitleBar::MenuClose);
}

// Centred over the main window's frame (on the screen when it has none), before it
// becomes visible.
void TAVizitka::showEvent(QShowEvent *event)
{
    setTitleBar(this, TitleBar::MenuClose);
    QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (owner && owner->isVisible())
        centreFrameOn(this, frameRect(owner));
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        centreFrameOn(this, screen->availableGeometry());
    QDialog::showEvent(event);
}

QUrl TAVizitka::webSite()
{
    return QUrl(QStringLiteral(KARVELO_WEB_SITE));
}

void TAVizitka::setUrlOpener(UrlOpener opener)
{
    m_openUrl = std::move(opener);
}

void TAVizitka::FormCreate()
{
    m_lVerzija->setText(QStringLiteral("v" KARVELO_VERSION));
    m_lVerzija->adjustSize();
}

bool TAVizitka::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lLink) {
        switch (event->type()) {
        case QEvent::MouseMove:
            lLinkMouseMove();
            break;
        case QEvent::Leave:
            lLinkMouseLeave();
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
                && m_lLink->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
                lLinkClick();
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TAVizitka::lLinkMouseMove()
{
    setLinkColour(Qt::red);
}

void TAVizitka::lLinkMouseLeave()
{
    setLinkColour(Qt::blue);
}

void TAVizitka::lLinkClick()
{
    m_openUrl(webSite());
}

void TAVizitka::setLinkColour(const QColor &colour)
{
    QPalette palette = m_lLink->palette();
    palette.setColor(QPalette::WindowText, colour);
    m_lLink->setPalette(palette);
}

} // namespace karvelo
