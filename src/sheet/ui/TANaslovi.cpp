#include "sheet/ui/TANaslovi.h"

#include "common/AddressSearch.h"
#include "sheet/ui/AddressCheckModel.h"
#include "sheet/ui/AddressSelection.h"
#include "ui/ClickOnlyButton.h"
#include "ui/IgnoreEscape.h"
#include "ui/WindowFrame.h"
#include "ui/WindowText.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>

static void initPreviewResources()
{
    Q_INIT_RESOURCE(preview);
}

namespace karvelo {

namespace {

// "Kosov" is edited in its cell with a spin box from 1 to 99.
class CopiesDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *editor = new QSpinBox(parent);
        editor->setObjectName(QStringLiteral("seKosov"));
        editor->setFrame(false);
        editor->setRange(1, 99);
        editor->setAlignment(Qt::AlignCenter);
        return editor;
    }
};

constexpr int CopiesColumnWidth = 56;

} // namespace

TANaslovi::TANaslovi(const QStringList &texts, QWidget *parent)
    : TANaslovi(texts, {}, nullptr, parent)
{
}

TANaslovi::TANaslovi(const QStringList &texts, const std::vector<int> &ids, AddressSelection &kept, QWidget *parent)
    : TANaslovi(texts, ids, &kept, parent)
{
}

TANaslovi::TANaslovi(const QStringList &texts, const std::vector<int> &ids, AddressSelection *kept, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_ids(ids)
    , m_kept(kept)
    , m_model(new AddressCheckModel(texts, this))
{
    initPreviewResources();
    setObjectName(QStringLiteral("ANaslovi"));
    setWindowTitle(QStringLiteral("Izberi naslove"));
    setFont(tahomaFont(11));
    // The search row above the group and the count under the list add to the window;
    // the list keeps its size.
    setFixedSize(610, 594);

    addCaptionLabel(this, "lIsci", QStringLiteral("Išči:"), 10, 12);
    m_eIsci = new QLineEdit(this);
    m_eIsci->setObjectName(QStringLiteral("eIsci"));
    m_eIsci->setGeometry(40, 8, 560, 23);
    connect(m_eIsci, &QLineEdit::textChanged, this, &TANaslovi::eIsciChange);

    m_gbNaslovi = new QGroupBox(QStringLiteral("Izberi naslove, ki jih želiš natisniti:"), this);
    m_gbNaslovi->setObjectName(QStringLiteral("gbNaslovi"));
    m_gbNaslovi->setGeometry(8, 37, 592, 516);

    m_clbNaslovi = new QTableView(m_gbNaslovi);
    m_clbNaslovi->setObjectName(QStringLiteral("clbNaslovi"));
    m_clbNaslovi->setGeometry(10, 20, 570, 464);
    m_clbNaslovi->setFont(tahomaFont(13));
    QPalette black = m_clbNaslovi->palette();
    black.setColor(QPalette::Text, Qt::black);
    m_clbNaslovi->setPalette(black);
    m_clbNaslovi->setModel(m_model);
    m_clbNaslovi->setItemDelegateForColumn(AddressCheckModel::CopiesColumn, new CopiesDelegate(m_clbNaslovi));
    m_clbNaslovi->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                  | QAbstractItemView::EditKeyPressed);
    m_clbNaslovi->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_clbNaslovi->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_clbNaslovi->setShowGrid(false);
    m_clbNaslovi->setWordWrap(false);
    m_clbNaslovi->setCornerButtonEnabled(false);
    m_clbNaslovi->verticalHeader()->hide();
    // Every line is one text line high.
    m_clbNaslovi->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_clbNaslovi->verticalHeader()->setDefaultSectionSize(m_clbNaslovi->fontMetrics().height() + 4);
    QHeaderView *titles = m_clbNaslovi->horizontalHeader();
    titles->setFont(tahomaFont(11));
    titles->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titles->setHighlightSections(false);
    titles->setSectionResizeMode(AddressCheckModel::TextColumn, QHeaderView::Stretch);
    titles->setSectionResizeMode(AddressCheckModel::CopiesColumn, QHeaderView::Fixed);
    titles->resizeSection(AddressCheckModel::CopiesColumn, CopiesColumnWidth);
    m_clbNaslovi->installEventFilter(this);

    m_lPrikazanih = new QLabel(m_gbNaslovi);
    m_lPrikazanih->setObjectName(QStringLiteral("lPrikazanih"));
    m_lPrikazanih->setGeometry(10, 489, 570, 20);

    m_Panel = new QWidget(this);
    m_Panel->setObjectName(QStringLiteral("Panel"));
    m_Panel->setGeometry(0, 559, 610, 35);

    m_sbOznaciVse = addClickOnlyButton(m_Panel, "sbOznaciVse", QStringLiteral("Označi vse"), QString(),
                                       QRect(8, 0, 90, 36));
    m_sbPocistiVse = addClickOnlyButton(m_Panel, "sbPocistiVse", QStringLiteral("Počisti vse"), QString(),
                                        QRect(102, 0, 90, 36));
    m_lOznacenih = new QLabel(m_Panel);
    m_lOznacenih->setObjectName(QStringLiteral("lOznacenih"));
    m_lOznacenih->setGeometry(206, 0, 300, 36);
    m_sbIzberi = addClickOnlyButton(m_Panel, "sbIzberi", QStringLiteral("Izberi"),
                                    QStringLiteral(":/preview/choose.png"), QRect(524, 0, 86, 36));
    connect(m_sbOznaciVse, &QToolButton::clicked, this, &TANaslovi::sbOznaciVseClick);
    connect(m_sbPocistiVse, &QToolButton::clicked, this, &TANaslovi::sbPocistiVseClick);
    connect(m_sbIzberi, &QToolButton::clicked, this, &TANaslovi::sbIzberiClick);
    connect(m_model, &AddressCheckModel::tickedCountChanged, this, &TANaslovi::showCounts);
    restoreKept();
    showCounts();

    m_clbNaslovi->setFocus();
    // Only "Izberi" confirms and only closing the window cancels; Enter finds no default
    // button.
    ignoreEscape(this);
    centreOnScreen(this, parent ? parent->screen() : QGuiApplication::primaryScreen());
}

TANaslovi::~TANaslovi() = default;

// The kept ticks and counts go to the entries with those keys; a key no longer in the book
// finds no entry, and an entry never marked keeps its tick box empty and one label.
void TANaslovi::restoreKept()
{
    if (!m_kept)
        return;
    std::vector<AddressCheckModel::EntryMark> marks;
    for (size_t entry = 0; entry < m_ids.size() && int(entry) < m_model->total(); ++entry) {
        const AddressSelection::Mark mark = m_kept->mark(m_ids[entry]);
        if (mark.ticked || mark.copies != 1)
            marks.push_back({int(entry), mark.ticked, mark.copies});
    }
    m_model->setEntryMarks(marks);
    // The search shows its lines through the model's reset, which the list must see.
    m_eIsci->setText(m_kept->searchText());
}

// Whatever closes the window, confirmed or not, its search, ticks and counts are kept for
// the next time: a selection of hundreds of entries is not made twice because the sheet
// had to change first.
void TANaslovi::done(int result)
{
    if (m_kept) {
        QHash<int, AddressSelection::Mark> marks;
        for (size_t entry = 0; entry < m_ids.size() && int(entry) < m_model->total(); ++entry) {
            const AddressSelection::Mark mark{m_model->entryTicked(int(entry)), m_model->entryCopies(int(entry))};
            if (mark.ticked || mark.copies != 1)
                marks.insert(m_ids[entry], mark);
        }
        m_kept->keep(m_eIsci->text(), std::move(marks));
    }
    QDialog::done(result);
}

// The list opens at the first ticked line shown, at its top; the viewport has its size
// only once the window is shown.
void TANaslovi::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        showFirstTicked();
    }
}

void TANaslovi::showFirstTicked()
{
    const int row = m_model->firstTickedRow();
    if (row < 0)
        return;
    const QModelIndex first = m_model->index(row, AddressCheckModel::TextColumn);
    m_clbNaslovi->setCurrentIndex(first);
    m_clbNaslovi->scrollTo(first, QAbstractItemView::PositionAtTop);
}

std::vector<int> TANaslovi::labelCounts() const
{
    return m_model->labelCounts();
}

void TANaslovi::sbIzberiClick()
{
    accept();
}

void TANaslovi::sbOznaciVseClick()
{
    m_model->setAllShownTicked(true);
}

// With nothing typed under "Išči:" every entry is shown, and the whole selection goes,
// counts included; with a search, only the shown entries are unticked.
void TANaslovi::sbPocistiVseClick()
{
    if (m_eIsci->text().trimmed().isEmpty())
        m_model->clearAll();
    else
        m_model->setAllShownTicked(false);
}

void TANaslovi::eIsciChange()
{
    m_model->setSearchText(m_eIsci->text());
    showCounts();
}

void TANaslovi::showCounts()
{
    m_lPrikazanih->setText(shownCountText(m_model->rowCount(), m_model->total()));
    m_lOznacenih->setText(QStringLiteral("Označenih: %1").arg(countText(m_model->tickedCount())));
}

// Space gives every selected line the tick the current line does not have, so a
// selection of mixed lines ends all ticked or all unticked.
void TANaslovi::toggleSelected()
{
    const QModelIndex current = m_clbNaslovi->currentIndex();
    if (!current.isValid())
        return;
    std::vector<int> rows;
    for (const QItemSelectionRange &range : m_clbNaslovi->selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    if (rows.empty())
        rows.push_back(current.row());
    m_model->setTicked(rows, !m_model->isTicked(current.row()));
}

// With the focus in the list, Ctrl+A ticks every line shown and Space the selected
// lines, in place of the list's own selecting and single ticking.
bool TANaslovi::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_clbNaslovi && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::SelectAll)) {
            sbOznaciVseClick();
            return true;
        }
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            toggleSelected();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace karvelo
