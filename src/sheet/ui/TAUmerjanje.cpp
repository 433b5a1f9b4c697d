#include "sheet/ui/TAUmerjanje.h"

#include "ui/ErrorBox.h"
#include "sheet/ui/DecimalCommaField.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace karvelo {

namespace {

int tenths(const QDoubleSpinBox *field)
{
    return qRound(field->value() * 10);
}

} // namespace

TAUmerjanje::TAUmerjanje(StoredCalibration stored, QWidget *parent)
    : QDialog(parent), m_stored(std::move(stored))
{
    setObjectName(QStringLiteral("AUmerjanje"));
    setWindowTitle(QStringLiteral("Umerjanje tiskalnika"));
    setModal(true);

    m_cbTiskalnik = new QComboBox;
    m_cbTiskalnik->setObjectName(QStringLiteral("cbTiskalnik"));
    m_cbTiskalnik->addItems(QPrinterInfo::availablePrinterNames());
    m_cbTiskalnik->setCurrentIndex(std::max(0, m_cbTiskalnik->findText(QPrinterInfo::defaultPrinterName())));

    m_seDesno = addNumber("seDesno", PrinterCalibration::MinOffset / 10.0, PrinterCalibration::MaxOffset / 10.0, 0);
    m_seNavzdol = addNumber("seNavzdol", PrinterCalibration::MinOffset / 10.0, PrinterCalibration::MaxOffset / 10.0, 0);
    m_seSirina = addNumber("seSirina", PrinterCalibration::MinScale / 10.0, PrinterCalibration::MaxScale / 10.0, 100);
    m_seVisina = addNumber("seVisina", PrinterCalibration::MinScale / 10.0, PrinterCalibration::MaxScale / 10.0, 100);

    auto *fields = new QGridLayout;
    const auto addRow = [fields](const QString &caption, QWidget *field) {
        auto *label = new QLabel(caption);
        label->setBuddy(field);
        const int row = fields->rowCount();
        fields->addWidget(label, row, 0);
        fields->addWidget(field, row, 1);
    };
    addRow(QStringLiteral("Tiskalnik:"), m_cbTiskalnik);
    addRow(QStringLiteral("Zamik v desno (mm):"), m_seDesno);
    addRow(QStringLiteral("Zamik navzdol (mm):"), m_seNavzdol);
    addRow(QStringLiteral("Merilo v širino (%):"), m_seSirina);
    addRow(QStringLiteral("Merilo v višino (%):"), m_seVisina);
    fields->setColumnStretch(1, 1);

    m_lNeberljivo = new QLabel(
        QStringLiteral("Shranjenih vrednosti za ta tiskalnik ni bilo mogoče prebrati; veljajo privzete."));
    m_lNeberljivo->setObjectName(QStringLiteral("lNeberljivo"));
    m_lNeberljivo->setWordWrap(true);
    m_lNeberljivo->hide();

    auto *explanation = new QLabel(QStringLiteral(
        "Natisnite preizkusno stran in izmerite, kje so križci: 10 mm od robov papirja, "
        "190 mm in 277 mm narazen. Zamik premakne natis (negativen v levo oziroma navzgor), "
        "merilo ga pred tem poveča ali zmanjša od zgornjega levega kota. Popravek velja "
        "za gumb »TISKAJ!« na izbranem tiskalniku, ne za predogled in ne za tisk v datoteko."));
    explanation->setObjectName(QStringLiteral("lPojasnilo"));
    explanation->setWordWrap(true);

    m_sbPreizkus = new QPushButton(QStringLiteral("Natisni preizkusno stran"));
    m_sbPreizkus->setObjectName(QStringLiteral("sbPreizkus"));
    m_sbPreizkus->setAutoDefault(false);
    m_sbShrani = new QPushButton(QStringLiteral("Shrani"));
    m_sbShrani->setObjectName(QStringLiteral("sbShrani"));
    m_sbShrani->setDefault(true);
    auto *preklici = new QPushButton(QStringLiteral("Prekliči"));
    preklici->setObjectName(QStringLiteral("sbPreklici"));
    preklici->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_sbPreizkus);
    buttons->addStretch();
    buttons->addWidget(m_sbShrani);
    buttons->addWidget(preklici);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_lNeberljivo);
    layout->addWidget(explanation);
    layout->addLayout(buttons);
    setFixedWidth(420);

    // Without an installed printer there is nothing to calibrate.
    const bool anyPrinter = m_cbTiskalnik->count() > 0;
    m_sbPreizkus->setEnabled(anyPrinter);
    m_sbShrani->setEnabled(anyPrinter);

    setTabOrder(m_cbTiskalnik, m_seDesno);
    setTabOrder(m_seDesno, m_seNavzdol);
    setTabOrder(m_seNavzdol, m_seSirina);
    setTabOrder(m_seSirina, m_seVisina);
    setTabOrder(m_seVisina, m_sbPreizkus);
    setTabOrder(m_sbPreizkus, m_sbShrani);
    setTabOrder(m_sbShrani, preklici);
    m_cbTiskalnik->setFocus();

    connect(m_cbTiskalnik, &QComboBox::currentIndexChanged, this, &TAUmerjanje::cbTiskalnikSelect);
    connect(m_sbPreizkus, &QPushButton::clicked, this, &TAUmerjanje::sbPreizkusClick);
    connect(m_sbShrani, &QPushButton::clicked, this, &QDialog::accept);
    connect(preklici, &QPushButton::clicked, this, &QDialog::reject);
    cbTiskalnikSelect();
}

QDoubleSpinBox *TAUmerjanje::addNumber(const char *name, double minimum, double maximum, double value)
{
    auto *field = new DecimalCommaField;
    field->setObjectName(QLatin1String(name));
    field->setDecimals(1);
    field->setSingleStep(0.1);
    field->setRange(minimum, maximum);
    field->setValue(value);
    field->setAlignment(Qt::AlignRight);
    return field;
}

QString TAUmerjanje::printerName() const
{
    return m_cbTiskalnik->currentText();
}

PrinterCalibration TAUmerjanje::calibration() const
{
    return {tenths(m_seDesno), tenths(m_seNavzdol), tenths(m_seSirina), tenths(m_seVisina)};
}

// The chosen printer's stored calibration, or none; a stored value that cannot be read
// counts as none, and the note under the fields says so.
void TAUmerjanje::cbTiskalnikSelect()
{
    guarded(this, [this] {
        std::optional<QString> text;
        if (m_stored && !printerName().isEmpty())
            text = m_stored(printerName());
        const std::optional<PrinterCalibration> stored = text ? parseCalibration(*text) : std::nullopt;
        m_lNeberljivo->setVisible(text && !stored);
        const PrinterCalibration shown = stored.value_or(PrinterCalibration{});
        m_seDesno->setValue(shown.rightTenthsMm / 10.0);
        m_seNavzdol->setValue(shown.downTenthsMm / 10.0);
        m_seSirina->setValue(shown.widthTenthsPercent / 10.0);
        m_seVisina->setValue(shown.heightTenthsPercent / 10.0);
    });
}

void TAUmerjanje::sbPreizkusClick()
{
    guarded(this, [this] {
        const QPrinterInfo info = QPrinterInfo::printerInfo(printerName());
        if (info.isNull())
            throw PrintError(QStringLiteral("Tiskalnika %1 ni mogoče najti").arg(printerName()));
        QPrinter printer(info, QPrinter::HighResolution);
        printer.setDocName(QStringLiteral("Karvelo - umerjanje"));
        printer.setCopyCount(1);
        printCalibrationPage(printer, printerName(), calibration());
    });
}

} // namespace karvelo
