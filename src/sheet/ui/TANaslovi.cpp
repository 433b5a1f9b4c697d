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
    eIsci = new QLineEdit(this);
    eIsci->setObjectName(QStringLiteral("eIsci"));
    eIsci->setGeometry(40, 8, 560, 23);
    connect(eIsci, &QLineEdit::textChanged, this, &TANaslovi::eIsciChange);

    gbNaslovi = new QGroupBox(QStringLiteral("Izberi naslove, ki jih želiš natisniti:"), this);
    gbNaslovi->setObjectName(QStringLiteral("gbNaslovi"));
    gbNaslovi->setGeometry(8, 37, 592, 516);

    clbNaslovi = new QTableView(gbNaslovi);
    clbNaslovi->setObjectName(QStringLiteral("clbNaslovi"));
    clbNaslovi->setGeometry(10, 20, 570, 464);
    clbNaslovi->setFont(tahomaFont(13));
    QPalette black = clbNaslovi->palette();
    black.setColor(QPalette::Text, Qt::black);
    clbNaslovi->setPalette(black);
    clbNaslovi->setModel(m_model);
    clbNaslovi->setItemDelegateForColumn(AddressCheckModel::CopiesColumn, new CopiesDelegate(clbNaslovi));
    clbNaslovi->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                | QAbstractItemView::EditKeyPressed);
    clbNaslovi->setSelectionBehavior(QAbstractItemView::SelectRows);
    clbNaslovi->setSelectionMode(QAbstractItemView::ExtendedSelection);
    clbNaslovi->setShowGrid(false);
    clbNaslovi->setWordWrap(false);
    clbNaslovi->setCornerButtonEnabled(false);
    clbNaslovi->verticalHeader()->hide();
    // Every line is one text line high.
    clbNaslovi->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    clbNaslovi->verticalHeader()->setDefaultSectionSize(clbNaslovi->fontMetrics().height() + 4);
    QHeaderView *titles = clbNaslovi->horizontalHeader();
    titles->setFont(tahomaFont(11));
    titles->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titles->setHighlightSections(false);
    titles->setSectionResizeMode(AddressCheckModel::TextColumn, QHeaderView::Stretch);
    titles->setSectionResizeMode(AddressCheckModel::CopiesColumn, QHeaderView::Fixed);
    titles->resizeSection(AddressCheckModel::CopiesColumn, CopiesColumnWidth);
    clbNaslovi->installEventFilter(this);

    lPrikazanih = new QLabel(gbNaslovi);
    lPrikazanih->setObjectName(QStringLiteral("lPrikazanih"));
    lPrikazanih->setGeometry(10, 489, 570, 20);

    Panel = new QWidget(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setGeometry(0, 559, 610, 35);

    sbOznaciVse = addClickOnlyButton(Panel, "sbOznaciVse", QStringLiteral("Označi vse"), QString(),
                                     QRect(8, 0, 90, 36));
    sbPocistiVse = addClickOnlyButton(Panel, "sbPocistiVse", QStringLiteral("Počisti vse"), QString(),
                                      QRect(102, 0, 90, 36));
    lOznacenih = new QLabel(Panel);
    lOznacenih->setObjectName(QStringLiteral("lOznacenih"));
    lOznacenih->setGeometry(206, 0, 300, 36);
    sbIzberi = addClickOnlyButton(Panel, "sbIzberi", QStringLiteral("Izberi"), QStringLiteral(":/preview/choose.png"),
                                  QRect(524, 0, 86, 36));
    connect(sbOznaciVse, &QToolButton::clicked, this, &TANaslovi::sbOznaciVseClick);
    connect(sbPocistiVse, &QToolButton::clicked, this, &TANaslovi::sbPocistiVseClick);
    connect(sbIzberi, &QToolButton::clicked, this, &TANaslovi::sbIzberiClick);
    connect(m_model, &AddressCheckModel::tickedCountChanged, this, &TANaslovi::showCounts);
    restoreKept();
    showCounts();

    clbNaslovi->setFocus();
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
    eIsci->setText(m_kept->searchText());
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
        m_kept->keep(eIsci->text(), std::move(marks));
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
    clbNaslovi->setCurrentIndex(first);
    clbNaslovi->scrollTo(first, QAbstractItemView::PositionAtTop);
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
    if (eIsci->text().trimmed().isEmpty())
        m_model->clearAll();
    else
        m_model->setAllShownTicked(false);
}

void TANaslovi::eIsciChange()
{
    m_model->setSearchText(eIsci->text());
    showCounts();
}

void TANaslovi::showCounts()
{
    lPrikazanih->setText(shownCountText(m_model->rowCount(), m_model->total()));
    lOznacenih->setText(QStringLiteral("Označenih: %1").arg(countText(m_model->tickedCount())));
}

// Space gives every selected line the tick the current line does not have, so a
// selection of mixed lines ends all ticked or all unticked.
void TANaslovi::toggleSelected()
{
    const QModelIndex current = clbNaslovi->currentIndex();
    if (!current.isValid())
        return;
    std::vector<int> rows;
    for (const QItemSelectionRange &range : clbNaslovi->selectionModel()->selection())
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
    if (watched == clbNaslovi && event->type() == QEvent::KeyPress) {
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
