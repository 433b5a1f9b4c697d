#include "app/MainForm.h"

#include "app/ExactSheetPanel.h"
#include "app/PictureFrame.h"
#include "settings/StoredFont.h"
#include "ui/ClickOnlyButton.h"
#include "ui/CompletingComboBox.h"
#include "ui/MemoText.h"
#include "ui/NarrowArrowComboStyle.h"
#include "ui/NumSpinEdit.h"
#include "ui/RadioGroup.h"
#include "ui/WindowText.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextDocument>
#include <QTextOption>
#include <QToolButton>

namespace karvelo {

namespace {

// The captions are laid out in pixels for this face and size.
QFont designedMemoFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(19);
    return font;
}

QGroupBox *addGroup(QWidget *parent, const char *name, const QString &title, const QRect &geometry)
{
    auto *group = new QGroupBox(title, parent);
    group->setObjectName(QLatin1String(name));
    group->setGeometry(geometry);
    return group;
}

NumSpinEdit *addSpinEdit(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *edit = new NumSpinEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(geometry);
    return edit;
}

QAction *addMenuAction(QMenu *menu, const char *name, const QString &icon, const QString &text)
{
    QAction *action = menu->addAction(QIcon(icon), text);
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

void MainForm::build(QMainWindow *window)
{
    window->setObjectName(QStringLiteral("AMain"));
    window->setWindowTitle(QStringLiteral("Karvelo"));
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    window->setFont(tahomaFont(11));
    QPalette face = window->palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    window->setPalette(face);

    buildControls(window);
    buildMenu(window);
    buildStatusBar(window);
    setTabOrderChain(window);
    connectSheetFields(window);
    // The window is not resizable: its size follows the fixed client area and the menu bar.
    window->layout()->setSizeConstraint(QLayout::SetFixedSize);
    Memo->setFocus();
}

void MainForm::buildControls(QMainWindow *window)
{
    auto *client = new QWidget(window);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(762, 541);
    window->setCentralWidget(client);

    lUpdating = new QLabel(QStringLiteral("Prenašanje nove verzije programa..."), client);
    lUpdating->setObjectName(QStringLiteral("lUpdating"));
    lUpdating->setGeometry(577, 1, 177, 13);
    lUpdating->hide();

    buildTemplateGroup(client);
    buildDimensionFields(client);
    buildTextGroup(client);
    buildOptionsGroup(client);
    buildPictureGroup(client);

    sbPredogled = addClickOnlyButton(client, "sbPredogled", QStringLiteral("Predogled tiska"),
                                     QStringLiteral(":/main/print-preview.png"), QRect(570, 453, 166, 61), 48);
}

void MainForm::buildTemplateGroup(QWidget *client)
{
    QGroupBox *group = addGroup(client, "GroupBox1", QStringLiteral("Lastnosti karvelo:"), QRect(15, 17, 301, 231));
    addCaptionLabel(group, "Label2", QStringLiteral("Predloge:"), 15, 22);
    cbPredloga = new CompletingComboBox(group);
    cbPredloga->setObjectName(QStringLiteral("cbPredloga"));
    cbPredloga->setCursor(Qt::PointingHandCursor);
    cbPredloga->setGeometry(75, 21, 211, 21);
    addCaptionLabel(group, "Label12", QStringLiteral("Dimenzije v mm:"), 15, 48);
    addCaptionLabel(group, "Label3", QStringLiteral("Zgornji rob:"), 15, 70);
    addCaptionLabel(group, "Label4", QStringLiteral("Spodnji rob:"), 15, 95);
    addCaptionLabel(group, "Label5", QStringLiteral("Levi rob:"), 160, 70);
    addCaptionLabel(group, "Label6", QStringLiteral("Desni rob:"), 160, 95);
    addCaptionLabel(group, "Label7", QStringLiteral("Širina karvelo:"), 15, 130);
    addCaptionLabel(group, "Label8", QStringLiteral("Višina karvelo:"), 15, 155);
    addCaptionLabel(group, "Label9", QStringLiteral("Št. stolpcev:"), 160, 130);
    sbZbrisiPredlogo = addClickOnlyButton(group, "sbZbrisiPredlogo", QString(),
                                          QStringLiteral(":/main/delete-template.png"), QRect(15, 181, 41, 35));
    sbZbrisiPredlogo->setToolTip(QStringLiteral("Zbriši predlogo"));
    sbShraniPredlogo = addClickOnlyButton(group, "sbShraniPredlogo", QStringLiteral("Shrani predlogo"),
                                          QStringLiteral(":/main/save-template.png"), QRect(168, 181, 118, 35));
}

// The dimension fields belong to the window and lie over the template group, so they
// are placed in window coordinates and created after the group to stay on top of it.
void MainForm::buildDimensionFields(QWidget *client)
{
    seZgornjiRob = addSpinEdit(client, "seZgornjiRob", QRect(100, 84, 61, 21));
    seSpodnjiRob = addSpinEdit(client, "seSpodnjiRob", QRect(100, 109, 61, 21));
    seLeviRob = addSpinEdit(client, "seLeviRob", QRect(242, 84, 59, 21));
    seDesniRob = addSpinEdit(client, "seDesniRob", QRect(242, 109, 59, 21));
    seSirina = addSpinEdit(client, "seSirina", QRect(108, 144, 61, 21));
    seVisina = addSpinEdit(client, "seVisina", QRect(108, 169, 61, 21));
    seStolpcev = addSpinEdit(client, "seStolpcev", QRect(242, 144, 59, 21));
}

void MainForm::buildTextGroup(QWidget *client)
{
    QGroupBox *group = addGroup(client, "GroupBox2", QStringLiteral("Tekst na karvelo:"), QRect(335, 17, 411, 344));
    Memo = new QPlainTextEdit(group);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setGeometry(10, 19, 391, 280);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo->setTabChangesFocus(true);
    Memo->setFont(designedMemoFont());
    setMemoColor(Qt::black);

    sbNaloziImenik = addClickOnlyButton(group, "sbNaloziImenik", QStringLiteral("Naloži iz imenika"),
                                        QStringLiteral(":/main/load-address.png"), QRect(10, 301, 111, 35));
    sbNaslovi = addClickOnlyButton(group, "sbNaslovi", QStringLiteral("Izberi naslove za\ntisk posameznih karvelo"),
                                   QString(), QRect(135, 301, 136, 35));
    sbShraniImenik = addClickOnlyButton(group, "sbShraniImenik", QStringLiteral("Shrani v imenik"),
                                        QStringLiteral(":/main/save-address.png"), QRect(285, 301, 116, 35));
}

void MainForm::buildOptionsGroup(QWidget *client)
{
    QGroupBox *group = addGroup(client, "GroupBox3", QStringLiteral("Možnosti"), QRect(15, 257, 301, 104));
    addCaptionLabel(group, "Label11", QStringLiteral("Poravnava:"), 15, 23);
    cbPoravnava = new QComboBox(group);
    cbPoravnava->setObjectName(QStringLiteral("cbPoravnava"));
    cbPoravnava->addItems({QStringLiteral("Levo"), QStringLiteral("Desno"), QStringLiteral("Sredinsko")});
    cbPoravnava->setCursor(Qt::PointingHandCursor);
    cbPoravnava->setGeometry(104, 20, 71, 21);
    // The items fit the designed width only with a narrower drop-down button.
    auto *narrowArrow = new NarrowArrowComboStyle;
    narrowArrow->setParent(cbPoravnava);
    cbPoravnava->setStyle(narrowArrow);

    addCaptionLabel(group, "Label1", QStringLiteral("Število karvelo:"), 15, 49);
    seStevilo = addSpinEdit(group, "seStevilo", QRect(114, 46, 61, 21));
    seStevilo->setRange(1, 100);
    addCaptionLabel(group, "Label10", QStringLiteral("Začni z karvelo št.:"), 15, 74);
    seZacni = addSpinEdit(group, "seZacni", QRect(114, 71, 61, 21));
    seZacni->setRange(1, 100);

    sbPisava = addClickOnlyButton(group, "sbPisava", QStringLiteral("Pisava"), QStringLiteral(":/main/font.png"),
                                  QRect(210, 15, 76, 56), 24);
    sbPisava->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

void MainForm::buildPictureGroup(QWidget *client)
{
    QGroupBox *group = addGroup(client, "GroupBox4", QStringLiteral("Slika"), QRect(15, 367, 411, 159));
    sbSlika = addClickOnlyButton(group, "sbSlika", QStringLiteral("Izberi sliko"),
                                 QStringLiteral(":/main/choose-picture.png"), QRect(10, 23, 114, 33));
    sbSlikaDel = addClickOnlyButton(group, "sbSlikaDel", QString(), QStringLiteral(":/main/remove-picture.png"),
                                    QRect(153, 23, 36, 33));
    sbSlikaDel->setToolTip(QStringLiteral("Odstrani sliko"));

    rgPoz = new RadioGroup(QStringLiteral("Pozicija slike"),
                           {QStringLiteral("Levo zgoraj"), QStringLiteral("Levo spodaj"),
                            QStringLiteral("Desno zgoraj"), QStringLiteral("Desno spodaj")},
                           2, group);
    rgPoz->setObjectName(QStringLiteral("rgPoz"));
    rgPoz->setGeometry(10, 75, 179, 76);
    rgPoz->setCursor(Qt::PointingHandCursor);
    rgPoz->setItemIndex(0);

    Panel1 = new PictureFrame(group);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(204, 22, 195, 126);
}

void MainForm::buildMenu(QMainWindow *window)
{
    QMenu *program = window->menuBar()->addMenu(QStringLiteral("Program"));
    program->setObjectName(QStringLiteral("mmProgram"));
    mmKatalog = program->addAction(QStringLiteral("Katalog etiket..."));
    mmKatalog->setObjectName(QStringLiteral("mmKatalog"));
    mmUvozi = addMenuAction(program, "mmUvozi", QStringLiteral(":/main/import-addresses.png"),
                            QStringLiteral("Uvozi naslove..."));
    mmIzvozi = addMenuAction(program, "mmIzvozi", QStringLiteral(":/main/export-addresses.png"),
                             QStringLiteral("Izvozi naslove..."));
    mmUmerjanje = addMenuAction(program, "mmUmerjanje", QStringLiteral(":/main/calibrate-printer.png"),
                                QStringLiteral("Umerjanje tiskalnika..."));
    program->addSeparator();
    mmIzhod = addMenuAction(program, "mmIzhod", QStringLiteral(":/main/exit.png"), QStringLiteral("Izhod"));

    QMenu *pomoc = window->menuBar()->addMenu(QStringLiteral("Pomoč"));
    pomoc->setObjectName(QStringLiteral("mmPomoc"));
    mmPisite = addMenuAction(pomoc, "mmPisite", QStringLiteral(":/main/write-to-us.png"), QStringLiteral("Pišite nam"));
    mmVizitka = addMenuAction(pomoc, "mmVizitka", QStringLiteral(":/main/about.png"), QStringLiteral("Vizitka"));
}

void MainForm::buildStatusBar(QMainWindow *window)
{
    QStatusBar *bar = window->statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(19);
    StatusPanel = new QLabel(bar);
    StatusPanel->setObjectName(QStringLiteral("StatusPanel"));
    StatusPanel->setFixedWidth(200);
    bar->addWidget(StatusPanel);
    StatusPanelExact = new ExactSheetPanel(bar);
    StatusPanelExact->setObjectName(QStringLiteral("StatusPanelExact"));
    bar->addWidget(StatusPanelExact, 1);
}

void MainForm::setTabOrderChain(QMainWindow *window)
{
    rgPoz->setFocusProxy(rgPoz->findChild<QWidget *>());
    const QList<QWidget *> chain = {Memo,     cbPredloga, seZgornjiRob, seSpodnjiRob, seLeviRob, seDesniRob, seVisina,
                                    seSirina, seStolpcev, cbPoravnava,  seStevilo,    seZacni,   rgPoz};
    for (qsizetype i = 1; i < chain.size(); ++i)
        window->setTabOrder(chain.at(i - 1), chain.at(i));
}

QString MainForm::memoText() const
{
    return labelTextOf(Memo);
}

QColor MainForm::memoColor() const
{
    return Memo->palette().color(QPalette::Text);
}

void MainForm::setMemoColor(const QColor &color)
{
    QPalette palette = Memo->palette();
    palette.setColor(QPalette::Text, color);
    Memo->setPalette(palette);
}

Qt::Alignment MainForm::memoAlignment() const
{
    return Memo->document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask;
}

// The user's own change of any of the seven fields puts them back in force; a value set
// by showTemplate() or showExactSheet() does not.
void MainForm::connectSheetFields(QMainWindow *window)
{
    for (NumSpinEdit *field : {seZgornjiRob, seSpodnjiRob, seLeviRob, seDesniRob, seSirina, seVisina, seStolpcev})
        QObject::connect(field, &NumSpinEdit::valueEdited, window, [this] {
            m_exactInForce.reset();
            StatusPanelExact->showSheet(std::nullopt);
        });
}

SheetFields MainForm::sheetFields() const
{
    return {seZgornjiRob->value(), seSpodnjiRob->value(), seLeviRob->value(), seDesniRob->value(),
            seSirina->value(),     seVisina->value(),     seStolpcev->value()};
}

SheetSpec MainForm::sheetInForce() const
{
    if (m_exactInForce)
        return *m_exactInForce;
    return sheetFields();
}

void MainForm::showTemplate(const SheetFields &fields, const std::optional<ExactSheet> &exact)
{
    seZgornjiRob->setValue(fields.top);
    seSpodnjiRob->setValue(fields.bottom);
    seLeviRob->setValue(fields.left);
    seDesniRob->setValue(fields.right);
    seSirina->setValue(fields.labelWidth);
    seVisina->setValue(fields.labelHeight);
    seStolpcev->setValue(fields.columns);
    m_exactInForce = exact;
    StatusPanelExact->showSheet(exact);
}

void MainForm::showExactSheet(const ExactSheet &sheet)
{
    showTemplate(nearestFields(sheet), sheet);
}

StoredOptions MainForm::shownOptions() const
{
    const QFont font = Memo->font();
    StoredOptions options;
    options.alignment = cbPoravnava->currentIndex();
    options.count = seStevilo->value();
    options.start = seZacni->value();
    options.pictureCorner = rgPoz->itemIndex();
    options.fontSize = fontPointSize(font);
    options.fontColor = colorToStored(memoColor());
    options.fontFace = font.family();
    options.fontStyle = fontStyleBits(font) & 0xFF;
    return options;
}

void MainForm::showOptions(const StoredOptions &options)
{
    cbPoravnava->setCurrentIndex(options.alignment >= 0 && options.alignment < cbPoravnava->count() ? options.alignment
                                                                                                    : -1);
    seStevilo->setValue(options.count);
    seZacni->setValue(options.start);
    rgPoz->setItemIndex(qBound(-1, options.pictureCorner, 3));

    QFont font = Memo->font();
    if (options.fontSize > 0) // a font has no size below one point: it keeps the one it has
        font.setPointSize(options.fontSize);
    setMemoColor(colorFromStored(options.fontColor));
    if (!options.fontFace.isEmpty())
        font.setFamily(options.fontFace);
    setFontStyleBits(font, options.fontStyle & 0xFF);
    Memo->setFont(font);
}

SheetCommandInput MainForm::commandInput() const
{
    SheetCommandInput input;
    input.sheet = sheetInForce();
    input.style.font = Memo->font();
    input.style.color = memoColor();
    input.style.alignment = memoAlignment();
    input.text = memoText();
    input.picture = Panel1->picture();
    input.corner = rgPoz->itemIndex();
    input.count = seStevilo->value();
    input.start = seZacni->value();
    return input;
}

} // namespace karvelo
