/*
 * Lets the user pick an installed printer, shows that printer's stored calibration, prints a test
 * page with the typed values and works corrected values out from distances measured on that page.
 * Four TypedNumberFields hold the shifts in millimetres and the scales in percent, and
 * calibration() turns them into tenths. Choosing a printer reloads its stored values and clears
 * the note about a sent page. A printed test page records its values in the caller's
 * PrintedTestPages under the printer's name, and "Izračunaj" starts from that record, so fields
 * edited after printing do not skew the correction.
 */
#include "sheet/ui/TAUmerjanje.h"

#include "dialogs/siMsgDlg.h"
#include "sheet/ui/MeasureField.h"
#include "sheet/ui/TypedNumberField.h"
#include "ui/ErrorBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace karvelo {

namespace {

// Rounds a field's typed value to whole tenths, so 12.34 becomes 123.4 and then 123; an empty
// field counts as 0.
int tenths(const TypedNumberField *field)
{
    return qRound(field->value().value_or(0) * 10);
}

} // namespace

// The constructor ends by calling cbTiskalnikSelect, so the fields show the chosen printer's
// stored values rather than the starting values addNumber gave them.
TAUmerjanje::TAUmerjanje(StoredCalibration stored, PrintedTestPages &printedTestPages, QWidget *parent,
                         const PrinterCalibration &printerFeed)
    : QDialog(parent)
    , m_stored(std::move(stored))
    , m_printedTestPages(printedTestPages)
    , m_printerFeed(printerFeed)
{
    setObjectName(QStringLiteral("AUmerjanje"));
    setWindowTitle(QStringLiteral("Umerjanje tiskalnika"));
    setModal(true);

    m_cbTiskalnik = new QComboBox;
    m_cbTiskalnik->setObjectName(QStringLiteral("cbTiskalnik"));
    m_cbTiskalnik->addItems(QPrinterInfo::availablePrinterNames());
    // findText gives -1 when the default printer is not in the list, and std::max turns that into
    // the first printer.
    m_cbTiskalnik->setCurrentIndex(std::max(0, m_cbTiskalnik->findText(QPrinterInfo::defaultPrinterName())));

    // The PrinterCalibration limits are in tenths, so dividing by 10 gives the fields their ranges
    // in millimetres and percent; the shifts start at 0 and the scales at 100.
    m_seDesno = addNumber("seDesno", PrinterCalibration::MinOffset / 10.0, PrinterCalibration::MaxOffset / 10.0, 0);
    m_seNavzdol = addNumber("seNavzdol", PrinterCalibration::MinOffset / 10.0, PrinterCalibration::MaxOffset / 10.0, 0);
    m_seSirina = addNumber("seSirina", PrinterCalibration::MinScale / 10.0, PrinterCalibration::MaxScale / 10.0, 100);
    m_seVisina = addNumber("seVisina", PrinterCalibration::MinScale / 10.0, PrinterCalibration::MaxScale / 10.0, 100);

    auto *fields = new QGridLayout;
    // Each call puts its caption and field on the row after the last one, and the caption's buddy
    // gives it the field's focus.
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

    auto *explanation = new QLabel(
        QStringLiteral("Natisnite preizkusno stran in izmerite, kje so križci: 10 mm od robov papirja, "
                       "190 mm in 277 mm narazen. Zamik premakne natis (negativen v levo oziroma navzgor), "
                       "merilo ga pred tem poveča ali zmanjša od zgornjega levega kota. Popravek velja "
                       "za gumb »TISKAJ!« na izbranem tiskalniku, ne za predogled in ne za tisk v datoteko. "
                       "Izmerjene razdalje lahko vpišete spodaj: »Izračunaj« iz njih nastavi zamik in merilo."));
    explanation->setObjectName(QStringLiteral("lPojasnilo"));
    explanation->setWordWrap(true);

    auto *measures = new QGridLayout;
    // The dialog filters each measuring field's keys so Enter works the values out. The caption is
    // kept with the field for the message naming an empty field.
    const auto addMeasure = [this, measures](const char *name, const QString &caption) {
        auto *field = new MeasureField;
        field->setObjectName(QLatin1String(name));
        field->installEventFilter(this);
        auto *label = new QLabel(caption);
        label->setBuddy(field);
        const int row = measures->rowCount();
        measures->addWidget(label, row, 0);
        measures->addWidget(field, row, 1);
        return Measure{field, caption};
    };
    m_levo = addMeasure("edLevo", QStringLiteral("Levi rob do levega zgornjega križca (mm):"));
    m_zgoraj = addMeasure("edZgoraj", QStringLiteral("Zgornji rob do levega zgornjega križca (mm):"));
    m_vodoravno = addMeasure("edVodoravno", QStringLiteral("Med zgornjima križcema (mm):"));
    m_navpicno = addMeasure("edNavpicno", QStringLiteral("Med levima križcema (mm):"));
    m_sbIzracunaj = new QPushButton(QStringLiteral("Izračunaj"));
    m_sbIzracunaj->setObjectName(QStringLiteral("sbIzracunaj"));
    // Only "Shrani" is the default button; the others do not take Enter even when they have the
    // focus.
    m_sbIzracunaj->setAutoDefault(false);
    measures->addWidget(m_sbIzracunaj, measures->rowCount(), 1);
    measures->setColumnStretch(1, 1);

    m_lPoslano = new QLabel;
    m_lPoslano->setObjectName(QStringLiteral("lPoslano"));
    m_lPoslano->setWordWrap(true);
    // Its line is kept while it is empty, so the dialog does not squeeze when it fills.
    m_lPoslano->setMinimumHeight(m_lPoslano->fontMetrics().height());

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
    layout->addLayout(measures);
    layout->addWidget(m_lPoslano);
    layout->addLayout(buttons);
    setFixedWidth(420);

    // Without an installed printer there is nothing to calibrate.
    const bool anyPrinter = m_cbTiskalnik->count() > 0;
    m_sbPreizkus->setEnabled(anyPrinter);
    m_sbIzracunaj->setEnabled(anyPrinter);
    m_sbShrani->setEnabled(anyPrinter);

    setTabOrder(m_cbTiskalnik, m_seDesno);
    setTabOrder(m_seDesno, m_seNavzdol);
    setTabOrder(m_seNavzdol, m_seSirina);
    setTabOrder(m_seSirina, m_seVisina);
    setTabOrder(m_seVisina, m_levo.field);
    setTabOrder(m_levo.field, m_zgoraj.field);
    setTabOrder(m_zgoraj.field, m_vodoravno.field);
    setTabOrder(m_vodoravno.field, m_navpicno.field);
    setTabOrder(m_navpicno.field, m_sbIzracunaj);
    setTabOrder(m_sbIzracunaj, m_sbPreizkus);
    setTabOrder(m_sbPreizkus, m_sbShrani);
    setTabOrder(m_sbShrani, preklici);
    m_cbTiskalnik->setFocus();

    connect(m_cbTiskalnik, &QComboBox::currentIndexChanged, this, &TAUmerjanje::cbTiskalnikSelect);
    connect(m_sbPreizkus, &QPushButton::clicked, this, &TAUmerjanje::sbPreizkusClick);
    connect(m_sbIzracunaj, &QPushButton::clicked, this, &TAUmerjanje::sbIzracunajClick);
    connect(m_sbShrani, &QPushButton::clicked, this, &TAUmerjanje::sbShraniClick);
    connect(preklici, &QPushButton::clicked, this, &QDialog::reject);
    cbTiskalnikSelect();
}

TypedNumberField *TAUmerjanje::addNumber(const char *name, double minimum, double maximum, double value)
{
    auto *field = new TypedNumberField(minimum, maximum);
    field->setObjectName(QLatin1String(name));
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
    // Values out of range pass through unchanged; only sbShraniClick checks them before accepting.
    return {tenths(m_seDesno), tenths(m_seNavzdol), tenths(m_seSirina), tenths(m_seVisina)};
}

// The chosen printer's stored calibration, or none; a stored value that cannot be read
// counts as none, and the note under the fields says so.
void TAUmerjanje::cbTiskalnikSelect()
{
    guarded(this, [this] {
        std::optional<QString> text;
        // With no callback, or no printer chosen, text stays empty, and the defaults show without
        // the note.
        if (m_stored && !printerName().isEmpty())
            text = m_stored(printerName());
        const std::optional<PrinterCalibration> stored = text ? parseCalibration(*text) : std::nullopt;
        // The note shows only when stored text existed but parseCalibration could not read it.
        m_lNeberljivo->setVisible(text && !stored);
        m_lPoslano->clear(); // a test page sent went to the printer chosen before
        showCalibration(stored.value_or(PrinterCalibration{}));
    });
}

void TAUmerjanje::showCalibration(const PrinterCalibration &calibration)
{
    m_seDesno->setValue(calibration.rightTenthsMm / 10.0);
    m_seNavzdol->setValue(calibration.downTenthsMm / 10.0);
    m_seSirina->setValue(calibration.widthTenthsPercent / 10.0);
    m_seVisina->setValue(calibration.heightTenthsPercent / 10.0);
}

// Whether the four typed values lie in their ranges; the first that does not is named in
// a message and gets the focus.
bool TAUmerjanje::typedInRange()
{
    // These texts state the ranges themselves and must be kept in step with the PrinterCalibration
    // limits the fields were given.
    const QString shift = QStringLiteral("Zamik mora biti med −20 in 20 mm."); // U+2212, as the fields show it
    const QString scale = QStringLiteral("Merilo mora biti med 95 in 105 %.");
    // The string references bind to shift and scale, which live until the function returns.
    const std::pair<TypedNumberField *, const QString &> fields[] = {
        {m_seDesno, shift}, {m_seNavzdol, shift}, {m_seSirina, scale}, {m_seVisina, scale}};
    for (const auto &[field, message] : fields) {
        if (!field->inRange()) {
            ShowDlg(message, dkError, true);
            field->setFocus();
            field->selectAll();
            return false;
        }
    }
    return true;
}

void TAUmerjanje::sbShraniClick()
{
    if (typedInRange())
        accept();
}

void TAUmerjanje::sbPreizkusClick()
{
    guarded(this, [this] {
        if (!typedInRange())
            return;
        // The printer is looked up again by name, since it may have gone since the list was
        // filled; a null result throws.
        const QPrinterInfo info = QPrinterInfo::printerInfo(printerName());
        if (info.isNull())
            throw PrintError(QStringLiteral("Tiskalnika %1 ni mogoče najti").arg(printerName()));
        QPrinter printer(info, QPrinter::HighResolution);
        printer.setDocName(QStringLiteral("Karvelo - umerjanje"));
        printer.setCopyCount(1);
        // The note is cleared before printing and set again only after printCalibrationPage
        // returns, so a page that fails to print leaves no note behind.
        m_lPoslano->clear();
        printCalibrationPage(printer, printerName(), calibration(), m_printerFeed);
        // This records the values the page was printed with, and sbIzracunajClick later works from
        // them.
        m_printedTestPages.insert(printerName(), calibration());
        m_lPoslano->setText(QStringLiteral("Preizkusna stran je poslana tiskalniku »%1«.").arg(printerName()));
    });
}

// Enter in a measuring field works the values out, as "Izračunaj" does, instead of
// saving the values the fields held before and closing.
bool TAUmerjanje::eventFilter(QObject *watched, QEvent *event)
{
    // Only the four measuring fields are handled; keys in every other widget pass through
    // untouched.
    const bool measure = watched == m_levo.field || watched == m_zgoraj.field || watched == m_vodoravno.field
        || watched == m_navpicno.field;
    if (measure && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // click() does nothing while the button is disabled. Returning true keeps the Enter
            // from reaching the dialog, where it would press "Shrani".
            m_sbIzracunaj->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Sets the four values so that the next test page comes out right, worked out from the
// values this printer's last test page of this run was printed with (before any such
// page: the values as typed now). A measure missing or a result out of range changes
// nothing and says so.
void TAUmerjanje::sbIzracunajClick()
{
    guarded(this, [this] {
        CrossMeasurement measured;
        const std::pair<const Measure *, double *> measures[] = {{&m_levo, &measured.leftMm},
                                                                 {&m_zgoraj, &measured.topMm},
                                                                 {&m_vodoravno, &measured.acrossMm},
                                                                 {&m_navpicno, &measured.downMm}};
        for (const auto &[measure, value] : measures) {
            // An empty or unreadable measure stops the whole calculation at the first such field,
            // in the order the fields are shown.
            const std::optional<double> typed = measure->field->millimetres();
            if (!typed) {
                QString caption = measure->caption;
                // This takes off the colon, so "Med zgornjima križcema (mm):" becomes "Med
                // zgornjima križcema (mm)" inside the quotes.
                caption.chop(1); // the colon
                ShowDlg(QStringLiteral("V polje »%1« vpišite izmerjeno razdaljo.").arg(caption), dkError, true);
                measure->field->setFocus();
                measure->field->selectAll();
                return;
            }
            *value = *typed;
        }
        // Before any test page of this printer the typed values are what is on the paper.
        if (!m_printedTestPages.contains(printerName()) && !typedInRange())
            return;
        // When no page has been recorded for this printer, value() falls back to the values as
        // typed now.
        const PrinterCalibration printedWith = m_printedTestPages.value(printerName(), calibration());
        // The result is none when the correction falls outside the allowed limits.
        const std::optional<PrinterCalibration> corrected = calibrationFromMeasurement(printedWith, measured);
        if (!corrected) {
            ShowDlg(QStringLiteral("Izmerjene vrednosti dajo popravek zunaj dovoljenih meja. Preverite meritve."),
                    dkError, true);
            return;
        }
        // The corrected values only fill the fields; nothing is stored until "Shrani" and the
        // caller.
        showCalibration(*corrected);
    });
}

} // namespace karvelo
