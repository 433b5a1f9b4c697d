#include "dialogs/TDlg.h"

#include "dialogs/MessageLabel.h"

#include "ui/WindowFrame.h"
#include "ui/WindowText.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

static void initDialogResources()
{
    Q_INIT_RESOURCE(dialogs);
}

namespace karvelo {

namespace {

// Designed layout, in pixels at 96 dpi.
constexpr QSize kClientSize(194, 97);
constexpr QSize kMinOuterSize(200, 114);
constexpr int kScreenReserve = 50;   // the window never grows closer than this to the screen size
constexpr int kShortTextLength = 24; // up to this many UTF-16 units the window keeps its size
constexpr int kShortLabelWidth = 136;
constexpr QSize kTextAllowance(90, 110); // window size around the text of a longer message
// The widest the text grows before its lines wrap: a window of about 630 pixels, which
// reads well and leaves the screen visible around it.
constexpr int kMaxTextWidth = 540;
constexpr int kTextPanelGap = 6; // between the text's last line and the button row
constexpr int kPanelLeft = 15;
constexpr int kPanelBottomGap = 10;
constexpr QSize kPanelSize(162, 27);

QLabel *makeImage(QWidget *parent, const char *name, const QString &picture)
{
    auto *img = new QLabel(parent);
    img->setObjectName(QLatin1String(name));
    img->setGeometry(10, 10, 32, 32);
    img->setPixmap(QPixmap(picture));
    img->hide();
    return img;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, const QString &glyph,
                        const QRect &geometry)
{
    auto *button = new QPushButton(QIcon(glyph), caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setIconSize(QSize(16, 16));
    button->setCursor(Qt::PointingHandCursor);
    button->hide();
    return button;
}

} // namespace

TDlg::TDlg(bool okOnly, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_okOnly(okOnly)
{
    initDialogResources();
    setObjectName(QStringLiteral("Dlg"));
    setWindowTitle(QStringLiteral("Dlg"));
    setFont(tahomaFont(11));

    m_imgWarning = makeImage(this, "imgWarning", QStringLiteral(":/dialogs/warning.png"));
    m_imgError = makeImage(this, "imgError", QStringLiteral(":/dialogs/error.png"));
    m_imgConfirmation = makeImage(this, "imgConfirmation", QStringLiteral(":/dialogs/confirmation.png"));
    m_imgInformation = makeImage(this, "imgInformation", QStringLiteral(":/dialogs/information.png"));

    m_lblTekst = new MessageLabel(this);
    m_lblTekst->setObjectName(QStringLiteral("lblTekst"));
    m_lblTekst->setTextFormat(Qt::PlainText);
    m_lblTekst->setWordWrap(false);
    m_lblTekst->move(55, 20);

    m_Panel = new QWidget(this);
    m_Panel->setObjectName(QStringLiteral("Panel"));
    m_Panel->setGeometry(
        QRect(QPoint(kPanelLeft, kClientSize.height() - kPanelBottomGap - kPanelSize.height()), kPanelSize));

    // Created in tab order, so the window opens with the focus on "&Da" or "OK".
    const QString yesGlyph = QStringLiteral(":/dialogs/button-yes.png");
    m_sbDa = makeButton(m_Panel, "sbDa", QStringLiteral("&Da"), yesGlyph, QRect(0, 0, 75, 27));
    m_sbNe = makeButton(m_Panel, "sbNe", QStringLiteral("&Ne"), QStringLiteral(":/dialogs/button-no.png"),
                        QRect(87, 0, 75, 27));
    m_sbOK = makeButton(m_Panel, "sbOK", QStringLiteral("OK"), yesGlyph, QRect(40, 0, 80, 27));
    connect(m_sbDa, &QPushButton::clicked, this, &TDlg::sbDaClick);
    connect(m_sbNe, &QPushButton::clicked, this, &TDlg::sbNeClick);
    connect(m_sbOK, &QPushButton::clicked, this, &TDlg::sbOKClick);

    FormCreate();
    setFixedSize(kClientSize);
    // Known before the size rule needs the frame: it depends on what the title bar offers.
    setTitleBar(this, TitleBar::TitleOnly);
}

void TDlg::FormCreate()
{
    if (m_okOnly) {
        m_sbOK->setDefault(true);
        m_sbOK->show();
    } else {
        m_sbDa->setDefault(true);
        m_sbDa->show();
        m_sbNe->show();
    }
}

void TDlg::setMessage(const QString &text, DlgKind kind)
{
    // Never wider than the screen the window opens on, nor higher than all screens.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize maxOuter = QSize(qMin(screen->virtualGeometry().width(), screen->availableGeometry().width()),
                                 screen->virtualGeometry().height())
        - QSize(kScreenReserve, kScreenReserve);
    m_lblTekst->setWrapWidth(qMin(kMaxTextWidth, maxOuter.width() - kTextAllowance.width()));
    m_lblTekst->setText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    m_lblTekst->adjustSize();

    if (text.size() > kShortTextLength) {
        const QSize outer = (m_lblTekst->size() + kTextAllowance).expandedTo(kMinOuterSize).boundedTo(maxOuter);
        setFixedSize(outer - frameExtent());
        // Lines the window has no room for are left out, the last shown ending in "…".
        const int textBottom = height() - kPanelBottomGap - kPanelSize.height() - kTextPanelGap;
        m_lblTekst->resize(m_lblTekst->width(), qMin(m_lblTekst->height(), textBottom - m_lblTekst->y()));
    } else {
        m_lblTekst->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        m_lblTekst->resize(kShortLabelWidth, m_lblTekst->height());
    }

    m_imgWarning->setVisible(kind == dkWarning);
    m_imgError->setVisible(kind == dkError);
    m_imgInformation->setVisible(kind == dkInformation);
    m_imgConfirmation->setVisible(kind == dkConfirmation);
    setWindowTitle(dlgKindTitle(kind));

    centreOnScreen();
}

// Width and height that the window frame adds around the client area, known before the
// window is shown; none on platforms without frames (offscreen, a bare X server).
QSize TDlg::frameExtent()
{
    winId(); // platforms that know the frame know it once the native window exists
    const QMargins m = frameMargins(this);
    return QSize(m.left() + m.right(), m.top() + m.bottom());
}

void TDlg::centreOnScreen()
{
    centreFrameOn(this, QGuiApplication::primaryScreen()->geometry());
}

void TDlg::showEvent(QShowEvent *event)
{
    setTitleBar(this, TitleBar::TitleOnly);
    QDialog::showEvent(event);
}

// The button row keeps its distance from the bottom edge and its place in the middle.
void TDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    m_Panel->move(kPanelLeft + (width() - kClientSize.width()) / 2, height() - kPanelBottomGap - kPanelSize.height());
}

void TDlg::keyPressEvent(QKeyEvent *event)
{
    FormKeyDown(event);
}

// Reached by the keys that no button took: Enter answers for the window's mode, and Escape
// answers No also when only "OK" is shown.
void TDlg::FormKeyDown(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        done(m_okOnly ? QMessageBox::Ok : QMessageBox::Yes);
        break;
    case Qt::Key_Escape:
        done(QMessageBox::No);
        break;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TDlg::sbDaClick()
{
    done(QMessageBox::Yes);
}

void TDlg::sbNeClick()
{
    done(QMessageBox::No);
}

void TDlg::sbOKClick()
{
    done(QMessageBox::Ok);
}

} // namespace karvelo
