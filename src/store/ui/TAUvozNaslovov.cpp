#include "store/ui/TAUvozNaslovov.h"

#include "common/AddressSearch.h"
#include "common/Cp1250.h"
#include "dialogs/siMsgDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace karvelo {

namespace {

constexpr int TitleWidth = 170;

// A column's box over the list of lines all boxes share. They all have the same size: the
// first one measures the list, the others take its measure instead of each going through
// every line again.
class LineBox : public QComboBox
{
public:
    using Measure = std::optional<std::pair<QSize, QSize>>;

    LineBox(QStandardItemModel *lines, std::shared_ptr<Measure> measure)
        : m_measure(std::move(measure))
    {
        setModel(lines);
    }

    QSize sizeHint() const override { return measured().first; }
    QSize minimumSizeHint() const override { return measured().second; }

private:
    std::pair<QSize, QSize> measured() const
    {
        if (!*m_measure)
            m_measure->emplace(QComboBox::sizeHint(), QComboBox::minimumSizeHint());
        return **m_measure;
    }

    std::shared_ptr<Measure> m_measure;
};

} // namespace

TAUvozNaslovov::TAUvozNaslovov(const AddressFileSurvey &survey, qint64 bookEntries, QWidget *parent)
    : QDialog(parent)
    , m_survey(survey)
    , m_bookEntries(bookEntries)
{
    setObjectName(QStringLiteral("AUvozNaslovov"));
    setWindowTitle(QStringLiteral("Uvoz naslovov"));
    setModal(true);

    auto *columnsCaption = new QLabel(QStringLiteral("Stolpci datoteke in vrstice nalepke:"));
    auto *columnsPanel = new QWidget;
    m_gridStolpci = new QGridLayout(columnsPanel);
    m_gridStolpci->setColumnMinimumWidth(0, TitleWidth);
    m_gridStolpci->setRowStretch(0, 0);
    auto *columnsArea = new QScrollArea;
    columnsArea->setObjectName(QStringLiteral("sbStolpci"));
    columnsArea->setWidgetResizable(true);
    columnsArea->setWidget(columnsPanel);
    columnsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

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
    m_lZamenjanih = new QLabel;
    m_lZamenjanih->setObjectName(QStringLiteral("lZamenjanih"));
    m_cbGlava = new QCheckBox(QStringLiteral("Prva vrstica je glava"));
    m_cbGlava->setObjectName(QStringLiteral("cbGlava"));
    m_cbGlava->setChecked(survey.firstRowLooksLikeHeader());
    // Next month's updated table in place of this month's, without the old entries that
    // changed since.
    m_cbNadomesti = new QCheckBox(QStringLiteral("Nadomesti vse naslove v imeniku"));
    m_cbNadomesti->setObjectName(QStringLiteral("cbNadomesti"));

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

    auto *columnsSide = new QVBoxLayout;
    columnsSide->addWidget(columnsCaption);
    columnsSide->addWidget(columnsArea, 1);
    columnsSide->addWidget(m_cbGlava);
    columnsSide->addWidget(m_cbNadomesti);
    auto *sampleSide = new QVBoxLayout;
    sampleSide->addWidget(sampleCaption);
    sampleSide->addWidget(m_lbVzorec, 1);
    sampleSide->addWidget(m_lStevilo);
    sampleSide->addWidget(m_lSkrajsanih);
    sampleSide->addWidget(m_lZamenjanih);
    auto *sides = new QHBoxLayout;
    sides->addLayout(columnsSide);
    sides->addLayout(sampleSide, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(sides, 1);
    layout->addLayout(buttons);
    resize(720, 420);

    connect(m_cbGlava, &QCheckBox::toggled, this, &TAUvozNaslovov::cbGlavaClick);
    connect(uvozi, &QPushButton::clicked, this, &TAUvozNaslovov::sbUvoziClick);
    connect(preklici, &QPushButton::clicked, this, &QDialog::reject);
    cbGlavaClick();
}

bool TAUvozNaslovov::firstRowIsHeader() const
{
    return m_cbGlava->isChecked();
}

ImportMode TAUvozNaslovov::mode() const
{
    return m_cbNadomesti->isChecked() ? ImportMode::ReplaceAll : ImportMode::Add;
}

// Removing the whole book is asked first; an empty book has nothing to lose.
void TAUvozNaslovov::sbUvoziClick()
{
    if (mode() == ImportMode::ReplaceAll && m_bookEntries > 0
        && !ConfirmDlg(QStringLiteral("Vse naslove v imeniku (%1) nadomestim z naslovi iz datoteke?")
                           .arg(countText(m_bookEntries))))
        return;
    accept();
}

// The header choice gives the columns their names and their first lines.
void TAUvozNaslovov::cbGlavaClick()
{
    m_columns = m_survey.defaultColumns(firstRowIsHeader());
    showColumns();
    showEntries();
}

void TAUvozNaslovov::cbStolpecSelect(int column)
{
    m_columns.setLine(column, m_cbStolpci.at(column)->currentData().toInt());
    showEntries();
}

// One row per column of the first rows: its title or number and the line it goes to.
// Without titles (or under the export's "Vrstica" titles) a file may have more than eight
// columns, each its own line as offered first, so its lines go as far as its columns.
void TAUvozNaslovov::showColumns()
{
    qDeleteAll(m_cbStolpci);
    m_cbStolpci.clear();
    while (QLayoutItem *item = m_gridStolpci->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    delete m_lines;
    const bool header = firstRowIsHeader();
    qsizetype count = 0;
    for (const QStringList &row : m_survey.firstRows)
        count = std::max(count, row.size());
    // Every column its own line (no titles, the export's title row, titles not recognised)
    // goes as far as the columns do; recognised titles give the first lines.
    int lines = AddressColumnLines;
    for (qsizetype column = 0; column < count; ++column)
        lines = std::max(lines, m_columns.line(column));
    const QStringList titles = header && !m_survey.firstRows.isEmpty() ? m_survey.firstRows.constFirst()
                                                                       : QStringList();
    m_lines = new QStandardItemModel(this);
    for (int i = 1; i <= lines; ++i) {
        auto *item = new QStandardItem(QString::number(i));
        item->setData(i, Qt::UserRole);
        m_lines->appendRow(item);
    }
    auto *unused = new QStandardItem(QStringLiteral("Ne uporabi"));
    unused->setData(0, Qt::UserRole);
    m_lines->appendRow(unused);
    // The row of a line in the list: lines 1 to `lines` in order, "Ne uporabi" last.
    const auto rowOf = [lines](int line) { return line == 0 ? lines : line - 1; };
    const auto measure = std::make_shared<LineBox::Measure>();
    for (qsizetype column = 0; column < count; ++column) {
        // A column without a title (beyond the titles, or left empty) is named by its number.
        const QString title = header ? titles.value(column).simplified() : QString();
        const QString name = title.isEmpty() ? QStringLiteral("Stolpec %1").arg(column + 1) : title;
        auto *caption = new QLabel;
        caption->setText(caption->fontMetrics().elidedText(name, Qt::ElideRight, TitleWidth));
        caption->setToolTip(name);
        auto *line = new LineBox(m_lines, measure);
        line->setObjectName(QStringLiteral("cbStolpec%1").arg(column + 1));
        line->setCurrentIndex(rowOf(m_columns.line(column)));
        caption->setBuddy(line);
        connect(line, &QComboBox::activated, this, [this, column] { cbStolpecSelect(int(column)); });
        m_gridStolpci->addWidget(caption, int(column), 0);
        m_gridStolpci->addWidget(line, int(column), 1);
        m_cbStolpci << line;
    }
    m_gridStolpci->setRowStretch(int(count), 1);
}

void TAUvozNaslovov::showEntries()
{
    const bool header = firstRowIsHeader();
    m_lbVzorec->clear();
    for (const QStringList &row : m_survey.firstRows.mid(header ? 1 : 0, ImportSampleEntries)) {
        const QString entry = storedForm(m_columns.entry(row));
        if (!entry.isEmpty())
            m_lbVzorec->addItem(QString(entry).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    }
    m_lStevilo->setText(QStringLiteral("Število naslovov: %1").arg(countText(m_survey.entries(header))));
    // The survey counted the cuts in the lines first offered only.
    const qint64 cut = m_columns == m_survey.defaultColumns(header) ? m_survey.cutEntries(header) : 0;
    m_lSkrajsanih->setText(QStringLiteral("Skrajšanih na 500 znakov bo: %1.").arg(countText(cut)));
    m_lSkrajsanih->setVisible(cut > 0);
    const qint64 replaced = m_survey.replacedEntries(header, m_columns);
    m_lZamenjanih->setText(QStringLiteral("Naslovov z zamenjanimi znaki bo: %1.").arg(countText(replaced)));
    m_lZamenjanih->setVisible(replaced > 0);
}

} // namespace karvelo
