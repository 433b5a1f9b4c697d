#include "store/ui/TAUvozNaslovov.h"

#include "common/Cp1250.h"
#include "common/CsvFile.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace karvelo {

namespace {

// An entry as the address book will hold it: in the code page, at most 500 characters.
QString asStored(const QString &entry)
{
    return fromAnsi(toAnsi(entry, MaxLabelTextBytes));
}

} // namespace

TAUvozNaslovov::TAUvozNaslovov(const AddressFileSurvey &survey, QWidget *parent)
    : QDialog(parent)
    , m_survey(survey)
{
    setObjectName(QStringLiteral("AUvozNaslovov"));
    setWindowTitle(QStringLiteral("Uvoz naslovov"));
    setModal(true);

    auto *sampleCaption = new QLabel(QStringLiteral("Prvi naslovi, kot bodo shranjeni:"));
    m_lbVzorec = new QListWidget;
    m_lbVzorec->setObjectName(QStringLiteral("lbVzorec"));
    m_lbVzorec->setSelectionMode(QAbstractItemView::NoSelection);
    m_lbVzorec->setFocusPolicy(Qt::NoFocus);
    m_lbVzorec->setAlternatingRowColors(true);
    m_lbVzorec->setSpacing(3); // entries stand apart from each other
    m_lStevilo = new QLabel;
    m_lStevilo->setObjectName(QStringLiteral("lStevilo"));
    m_lSkrajsanih = new QLabel;
    m_lSkrajsanih->setObjectName(QStringLiteral("lSkrajsanih"));
    m_cbGlava = new QCheckBox(QStringLiteral("Prva vrstica je glava"));
    m_cbGlava->setObjectName(QStringLiteral("cbGlava"));
    m_cbGlava->setChecked(survey.firstRowLooksLikeHeader());

    auto *uvozi = new QPushButton(QStringLiteral("Uvozi"));
    uvozi->setObjectName(QStringLiteral("sbUvozi"));
    uvozi->setDefault(true);
    auto *preklici = new QPushButton(QStringLiteral("Prekliči"));
    preklici->setObjectName(QStringLiteral("sbPreklici"));
    preklici->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(uvozi);
    buttons->addWidget(preklici);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sampleCaption);
    layout->addWidget(m_lbVzorec, 1);
    layout->addWidget(m_lStevilo);
    layout->addWidget(m_lSkrajsanih);
    layout->addWidget(m_cbGlava);
    layout->addLayout(buttons);
    resize(420, 360);

    connect(m_cbGlava, &QCheckBox::toggled, this, &TAUvozNaslovov::cbGlavaClick);
    connect(uvozi, &QPushButton::clicked, this, &QDialog::accept);
    connect(preklici, &QPushButton::clicked, this, &QDialog::reject);
    cbGlavaClick();
}

bool TAUvozNaslovov::firstRowIsHeader() const
{
    return m_cbGlava->isChecked();
}

void TAUvozNaslovov::cbGlavaClick()
{
    const bool header = firstRowIsHeader();
    m_lbVzorec->clear();
    for (const QStringList &row : m_survey.firstRows.mid(header ? 1 : 0, ImportSampleEntries))
        m_lbVzorec->addItem(asStored(csvRowEntry(row)).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    m_lStevilo->setText(QStringLiteral("Število naslovov: %1").arg(m_survey.entries(header)));
    const qint64 cut = m_survey.cutEntries(header);
    m_lSkrajsanih->setText(QStringLiteral("Skrajšanih na 500 znakov bo: %1.").arg(cut));
    m_lSkrajsanih->setVisible(cut > 0);
}

} // namespace karvelo
