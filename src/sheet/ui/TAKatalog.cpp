#include "sheet/ui/TAKatalog.h"

#include "sheet/ExactSheetText.h"
#include "sheet/LabelCatalogue.h"
#include "sheet/SheetSpec.h"
#include "sheet/ui/DecimalCommaField.h"
#include "sheet/ui/SheetDrawing.h"
#include "ui/ClickOnlyButton.h"
#include "ui/WindowFrame.h"

#include <QAbstractTableModel>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

#include <cmath>

namespace karvelo {

// The products found, one line each: maker, code, label size, labels per sheet.
class CatalogueListModel : public QAbstractTableModel
{
public:
    CatalogueListModel(const LabelCatalogue &catalogue, QObject *parent)
        : QAbstractTableModel(parent)
        , m_catalogue(catalogue)
    {
    }

    void show(const QList<int> &found)
    {
        beginResetModel();
        m_found = found;
        endResetModel();
    }

    const CatalogueProduct &product(int row) const { return m_catalogue.products().at(m_found.at(row)); }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_found.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 4; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        const CatalogueProduct &p = product(index.row());
        if (role == Qt::TextAlignmentRole && index.column() == 3)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return {};
        switch (index.column()) {
        case 0:
            return p.maker;
        case 1:
            return p.code;
        case 2:
            return labelSizeText(p.sheet);
        default:
            return p.labelsPerSheet();
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        static const QStringList captions{QStringLiteral("Proizvajalec"), QStringLiteral("Oznaka"),
                                          QStringLiteral("Velikost etikete"), QStringLiteral("Etiket na poli")};
        return captions.value(section);
    }

private:
    const LabelCatalogue &m_catalogue;
    QList<int> m_found;
};

namespace {

int hundredths(const QDoubleSpinBox *field)
{
    return int(std::lround(field->value() * 100));
}

QDoubleSpinBox *millimetreField(const char *name)
{
    auto *field = new DecimalCommaField;
    field->setObjectName(QLatin1String(name));
    field->setDecimals(2);
    field->setRange(0, 297);
    field->setSuffix(QStringLiteral(" mm"));
    field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    field->setAlignment(Qt::AlignRight);
    return field;
}

QSpinBox *countField(const char *name)
{
    auto *field = new QSpinBox;
    field->setObjectName(QLatin1String(name));
    field->setRange(1, 99);
    field->setAlignment(Qt::AlignRight);
    return field;
}

} // namespace

TAKatalog::TAKatalog(const LabelCatalogue &catalogue, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_catalogue(catalogue)
    , m_model(new CatalogueListModel(catalogue, this))
{
    setObjectName(QStringLiteral("AKatalog"));
    setWindowTitle(QStringLiteral("Katalog etiket"));
    setModal(true);

    m_edIsci = new QLineEdit;
    m_edIsci->setObjectName(QStringLiteral("edIsci"));
    m_edIsci->installEventFilter(this);
    auto *lIsci = new QLabel(QStringLiteral("Išči:"));
    lIsci->setBuddy(m_edIsci);

    m_lvKatalog = new QTableView;
    m_lvKatalog->setObjectName(QStringLiteral("lvKatalog"));
    m_lvKatalog->setModel(m_model);
    m_lvKatalog->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lvKatalog->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lvKatalog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lvKatalog->setTabKeyNavigation(false);
    m_lvKatalog->setShowGrid(false);
    m_lvKatalog->setWordWrap(false);
    m_lvKatalog->verticalHeader()->hide();
    m_lvKatalog->verticalHeader()->setDefaultSectionSize(m_lvKatalog->fontMetrics().height() + 4);
    m_lvKatalog->horizontalHeader()->setHighlightSections(false);
    m_lvKatalog->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_lvKatalog->setColumnWidth(0, 120);
    m_lvKatalog->setColumnWidth(1, 80);
    m_lvKatalog->setColumnWidth(2, 120);
    m_lvKatalog->horizontalHeader()->setStretchLastSection(true);
    m_lvKatalog->setMinimumSize(440, 260);
    m_lvKatalog->installEventFilter(this);
    connect(m_lvKatalog, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            sbUporabiClick();
    });

    m_pbPola = new SheetDrawing;
    m_pbPola->setFixedSize(m_pbPola->sizeHint());

    m_sbLastnaMera = addClickOnlyButton(this, "sbLastnaMera", QStringLiteral("Lastna mera..."), QString(), QRect());
    m_sbLastnaMera->setCheckable(true);
    m_sbLastnaMera->setMinimumWidth(110);

    m_seSirina = millimetreField("seSirina");
    m_seVisina = millimetreField("seVisina");
    m_edStolpcev = countField("edStolpcev");
    m_edVrstic = countField("edVrstic");
    m_seZgoraj = millimetreField("seZgoraj");
    m_seLevo = millimetreField("seLevo");
    m_seRazmikStolpcev = millimetreField("seRazmikStolpcev");
    m_seRazmikVrstic = millimetreField("seRazmikVrstic");

    auto *fields = new QGridLayout;
    const auto addField = [this, fields](const QString &caption, QAbstractSpinBox *field, int row, int column) {
        auto *label = new QLabel(caption);
        label->setBuddy(field);
        fields->addWidget(label, row, column * 2);
        fields->addWidget(field, row, column * 2 + 1);
        field->installEventFilter(this);
        m_fields << field;
    };
    addField(QStringLiteral("Širina etikete:"), m_seSirina, 0, 0);
    addField(QStringLiteral("Višina etikete:"), m_seVisina, 0, 1);
    addField(QStringLiteral("Stolpcev:"), m_edStolpcev, 1, 0);
    addField(QStringLiteral("Vrstic:"), m_edVrstic, 1, 1);
    addField(QStringLiteral("Od levega roba:"), m_seLevo, 2, 0);
    addField(QStringLiteral("Od zgornjega roba:"), m_seZgoraj, 2, 1);
    addField(QStringLiteral("Od stolpca do stolpca:"), m_seRazmikStolpcev, 3, 0);
    addField(QStringLiteral("Od vrstice do vrstice:"), m_seRazmikVrstic, 3, 1);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);

    m_lNapaka = new QLabel;
    m_lNapaka->setObjectName(QStringLiteral("lNapaka"));
    m_lNapaka->setWordWrap(true);
    QPalette red = m_lNapaka->palette();
    red.setColor(QPalette::WindowText, QColor(0xc0, 0x10, 0x10));
    m_lNapaka->setPalette(red);
    m_lNapaka->setMinimumHeight(2 * m_lNapaka->fontMetrics().height());
    m_lNapaka->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_sbUporabi = addClickOnlyButton(this, "sbUporabi", QStringLiteral("Uporabi"), QString(), QRect());
    m_sbPreklici = addClickOnlyButton(this, "sbPreklici", QStringLiteral("Prekliči"), QString(), QRect());
    m_sbUporabi->setMinimumWidth(90);
    m_sbPreklici->setMinimumWidth(90);

    auto *search = new QHBoxLayout;
    search->addWidget(lIsci);
    search->addWidget(m_edIsci, 1);
    auto *left = new QVBoxLayout;
    left->addLayout(search);
    left->addWidget(m_lvKatalog, 1);
    auto *own = new QHBoxLayout;
    own->addWidget(m_sbLastnaMera);
    own->addStretch(1);
    left->addLayout(own);
    left->addLayout(fields);
    left->addWidget(m_lNapaka);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_sbUporabi);
    buttons->addWidget(m_sbPreklici);
    auto *right = new QVBoxLayout;
    right->addWidget(m_pbPola);
    right->addStretch(1);
    right->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (QAbstractSpinBox *field : std::as_const(m_fields))
        field->setEnabled(false);

    connect(m_edIsci, &QLineEdit::textChanged, this, &TAKatalog::edIsciChange);
    connect(m_lvKatalog->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TAKatalog::selectionChange);
    connect(m_sbLastnaMera, &QToolButton::toggled, this, &TAKatalog::sbLastnaMeraClick);
    for (QDoubleSpinBox *field : {m_seSirina, m_seVisina, m_seZgoraj, m_seLevo, m_seRazmikStolpcev, m_seRazmikVrstic})
        connect(field, &QDoubleSpinBox::valueChanged, this, &TAKatalog::fieldsChange);
    for (QSpinBox *field : {m_edStolpcev, m_edVrstic})
        connect(field, &QSpinBox::valueChanged, this, &TAKatalog::fieldsChange);
    connect(m_sbUporabi, &QToolButton::clicked, this, &TAKatalog::sbUporabiClick);
    connect(m_sbPreklici, &QToolButton::clicked, this, &TAKatalog::reject);

    edIsciChange();
    m_edIsci->setFocus();
    setTitleBar(this, TitleBar::MenuClose);
}

TAKatalog::~TAKatalog() = default;

std::optional<SheetChoice> TAKatalog::choice() const
{
    if (m_sbLastnaMera->isChecked()) {
        if (const auto sheet = typedSheet())
            return SheetChoice{QStringLiteral("Lastna mera"), *sheet};
        return std::nullopt;
    }
    const QModelIndex current = m_lvKatalog->currentIndex();
    if (!current.isValid())
        return std::nullopt;
    const CatalogueProduct &p = m_model->product(current.row());
    return SheetChoice{p.name(), p.sheet};
}

// Centred over the window it was opened from (on the screen when that is not shown), in its
// final size, before it becomes visible.
void TAKatalog::showEvent(QShowEvent *event)
{
    setTitleBar(this, TitleBar::MenuClose);
    layout()->activate();
    QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (owner && owner->isVisible())
        centreFrameOn(this, frameRect(owner));
    else
        centreOnScreen(this, owner ? owner->screen() : QGuiApplication::primaryScreen());
    QDialog::showEvent(event);
}

bool TAKatalog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            sbUporabiClick();
            return true;
        }
        // Up and down in the search box walk the list, so the keys stay where the typing is.
        if (watched == m_edIsci && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            const int row = m_lvKatalog->currentIndex().row() + (key->key() == Qt::Key_Up ? -1 : 1);
            if (row >= 0 && row < m_model->rowCount())
                m_lvKatalog->setCurrentIndex(m_model->index(row, 0));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TAKatalog::edIsciChange()
{
    m_model->show(m_catalogue.search(m_edIsci->text()));
    if (m_model->rowCount() > 0)
        m_lvKatalog->setCurrentIndex(m_model->index(0, 0));
    else
        selectionChange();
}

void TAKatalog::selectionChange()
{
    if (!m_sbLastnaMera->isChecked()) {
        showSelectedProductFigures();
        showChoice();
    }
}

// The fields, read-only while a product is chosen from the list, show its figures; they
// keep the last product's when the search finds none.
void TAKatalog::showSelectedProductFigures()
{
    const QModelIndex current = m_lvKatalog->currentIndex();
    if (!current.isValid())
        return;
    const ExactSheet &s = m_model->product(current.row()).sheet;
    const QSignalBlocker blockers[] = {QSignalBlocker(m_seSirina),         QSignalBlocker(m_seVisina),
                                       QSignalBlocker(m_edStolpcev),       QSignalBlocker(m_edVrstic),
                                       QSignalBlocker(m_seZgoraj),         QSignalBlocker(m_seLevo),
                                       QSignalBlocker(m_seRazmikStolpcev), QSignalBlocker(m_seRazmikVrstic)};
    m_seSirina->setValue(s.labelWidth / 100.0);
    m_seVisina->setValue(s.labelHeight / 100.0);
    m_edStolpcev->setValue(s.columns);
    m_edVrstic->setValue(s.rows);
    m_seZgoraj->setValue(s.top / 100.0);
    m_seLevo->setValue(s.left / 100.0);
    m_seRazmikStolpcev->setValue(s.columnPitch / 100.0);
    m_seRazmikVrstic->setValue(s.rowPitch / 100.0);
}

void TAKatalog::sbLastnaMeraClick(bool checked)
{
    // The fields start from the selected product, so a sheet close to it is quick to type;
    // back on the list they show the product again, not what was typed.
    showSelectedProductFigures();
    for (QAbstractSpinBox *field : std::as_const(m_fields))
        field->setEnabled(checked);
    m_edIsci->setEnabled(!checked);
    m_lvKatalog->setEnabled(!checked);
    if (checked) {
        m_seSirina->setFocus();
        m_seSirina->selectAll();
    } else {
        m_edIsci->setFocus();
    }
    showChoice();
}

void TAKatalog::fieldsChange()
{
    showChoice();
}

void TAKatalog::sbUporabiClick()
{
    if (choice())
        accept();
}

ExactSheet typedSheetOf(const QDoubleSpinBox *width, const QDoubleSpinBox *height, const QSpinBox *columns,
                        const QSpinBox *rows, const QDoubleSpinBox *top, const QDoubleSpinBox *left,
                        const QDoubleSpinBox *columnPitch, const QDoubleSpinBox *rowPitch)
{
    return ExactSheet{hundredths(width), hundredths(height),      columns->value(),     rows->value(), hundredths(top),
                      hundredths(left),  hundredths(columnPitch), hundredths(rowPitch), false};
}

std::optional<ExactSheet> TAKatalog::typedSheet() const
{
    if (!typedSheetFault().isEmpty())
        return std::nullopt;
    return typedSheetOf(m_seSirina, m_seVisina, m_edStolpcev, m_edVrstic, m_seZgoraj, m_seLevo, m_seRazmikStolpcev,
                        m_seRazmikVrstic);
}

QString TAKatalog::typedSheetFault() const
{
    switch (exactSheetFault(typedSheetOf(m_seSirina, m_seVisina, m_edStolpcev, m_edVrstic, m_seZgoraj, m_seLevo,
                                         m_seRazmikStolpcev, m_seRazmikVrstic))) {
    case ExactSheetFault::None:
        break;
    case ExactSheetFault::NoLabelSize:
        return QStringLiteral("Vpišite širino in višino etikete.");
    case ExactSheetFault::Overlapping:
        return QStringLiteral("Etikete se prekrivajo: razdalja od stolpca do stolpca in od vrstice do vrstice "
                              "mora biti vsaj širina oziroma višina etikete.");
    case ExactSheetFault::OffPaper:
        return QStringLiteral("Etikete segajo čez rob pole A4 (210 × 297 mm).");
    }
    return {};
}

void TAKatalog::showChoice()
{
    if (m_sbLastnaMera->isChecked()) {
        const QString fault = typedSheetFault();
        m_lNapaka->setText(fault);
        m_pbPola->setSheet(typedSheetOf(m_seSirina, m_seVisina, m_edStolpcev, m_edVrstic, m_seZgoraj, m_seLevo,
                                        m_seRazmikStolpcev, m_seRazmikVrstic));
    } else {
        m_lNapaka->clear();
        const auto chosen = choice();
        m_pbPola->setSheet(chosen ? std::optional<ExactSheet>(chosen->sheet) : std::nullopt);
    }
    m_sbUporabi->setEnabled(choice().has_value());
}

std::optional<SheetChoice> chooseSheetFromCatalogue(QWidget *parent)
{
    TAKatalog window(LabelCatalogue::builtIn(), parent);
    if (window.exec() != QDialog::Accepted)
        return std::nullopt;
    return window.choice();
}

} // namespace karvelo
