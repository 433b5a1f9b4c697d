#include "store/ui/TAImenik.h"

#include "ui/ClickOnlyButton.h"
#include "ui/ErrorBox.h"
#include "ui/IgnoreEscape.h"
#include "ui/WindowFrame.h"
#include "ui/WindowText.h"
#include "dialogs/siMsgDlg.h"
#include "store/AddressBook.h"
#include "store/ui/TAPopravi.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

static void initStoreResources()
{
    Q_INIT_RESOURCE(store);
}

namespace karvelo {

namespace {

constexpr int IndicatorWidth = 12;
// The rows the search adds above the grid and the count below it; the grid keeps the
// room it has without them.
constexpr int SearchRowHeight = 29;
constexpr int CountRowHeight = 20;

} // namespace

RowIndicatorHeader::RowIndicatorHeader(QWidget *parent)
    : QHeaderView(Qt::Vertical, parent)
{
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(true); // a click on the indicator makes its row current
    setHighlightSections(false);
    setMinimumWidth(IndicatorWidth);
    setMaximumWidth(IndicatorWidth);
}

void RowIndicatorHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect, logicalIndex);
    const auto *view = qobject_cast<const QAbstractItemView *>(parentWidget());
    if (!view || view->currentIndex().row() != logicalIndex)
        return;
    // A small black triangle pointing at the row. The style's header drawing may leave
    // an empty clip region behind: clip to the section itself.
    const QPointF centre = QRectF(rect).center();
    const QPointF arrow[] = {
        {centre.x() - 2, centre.y() - 4}, {centre.x() + 2, centre.y()}, {centre.x() - 2, centre.y() + 4}};
    painter->save();
    painter->setClipRect(rect);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::black);
    painter->drawPolygon(arrow, 3);
    painter->restore();
}

TAImenik::TAImenik(Database &database, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_database(database)
    , m_mem(new AddressListModel(this))
{
    initStoreResources();
    setObjectName(QStringLiteral("AImenik"));
    setWindowTitle(QStringLiteral("Imenik"));
    setFont(tahomaFont(11));
    resize(941, 465 + SearchRowHeight + CountRowHeight);

    auto *searchRow = new QWidget(this);
    searchRow->setFixedHeight(SearchRowHeight);
    auto *lIsci = new QLabel(QStringLiteral("Išči:"), searchRow);
    lIsci->setObjectName(QStringLiteral("lIsci"));
    m_eIsci = new QLineEdit(searchRow);
    m_eIsci->setObjectName(QStringLiteral("eIsci"));
    lIsci->setBuddy(m_eIsci);
    connect(m_eIsci, &QLineEdit::textChanged, this, &TAImenik::eIsciChange);
    auto *search = new QHBoxLayout(searchRow);
    search->setContentsMargins(6, 4, 6, 4);
    search->addWidget(lIsci);
    search->addWidget(m_eIsci, 1);

    m_DBGrid = new QTableView(this);
    m_DBGrid->setObjectName(QStringLiteral("DBGrid"));
    m_DBGrid->setVerticalHeader(new RowIndicatorHeader(m_DBGrid));
    m_DBGrid->setModel(m_mem);
    m_DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_DBGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_DBGrid->setShowGrid(true);
    m_DBGrid->setWordWrap(false);
    m_DBGrid->horizontalHeader()->setFont(tahomaFont(11));
    m_DBGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_DBGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_DBGrid->horizontalHeader()->setHighlightSections(false);
    m_DBGrid->verticalHeader()->setDefaultSectionSize(m_DBGrid->fontMetrics().height() + 6);
    m_DBGrid->setColumnWidth(0, 900);
    // A double-click anywhere in the grid chooses: on a row, below the rows, on the
    // titles or the row indicator.
    m_DBGrid->viewport()->installEventFilter(this);
    m_DBGrid->horizontalHeader()->viewport()->installEventFilter(this);
    m_DBGrid->verticalHeader()->viewport()->installEventFilter(this);
    if (auto *corner = m_DBGrid->findChild<QAbstractButton *>())
        corner->installEventFilter(this);
    connect(m_DBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, m_DBGrid->verticalHeader()->viewport(),
            qOverload<>(&QWidget::update));

    m_lPrikazanih = new QLabel(this);
    m_lPrikazanih->setObjectName(QStringLiteral("lPrikazanih"));
    m_lPrikazanih->setFixedHeight(CountRowHeight);
    m_lPrikazanih->setContentsMargins(6, 0, 6, 0);

    m_Panel = new QWidget(this);
    m_Panel->setObjectName(QStringLiteral("Panel"));
    m_Panel->setFixedHeight(42);
    m_sbZbrisi = addClickOnlyButton(m_Panel, "sbZbrisi", QStringLiteral("Zbriši vnos"),
                                    QStringLiteral(":/store/delete-entry.png"), QRect(0, 0, 84, 41));
    m_sbPopravi = addClickOnlyButton(m_Panel, "sbPopravi", QStringLiteral("Popravi vnos"),
                                     QStringLiteral(":/store/edit-entry.png"), QRect(0, 0, 94, 41));
    m_sbIzberi = addClickOnlyButton(m_Panel, "sbIzberi", QStringLiteral("Izberi"), QStringLiteral(":/store/choose.png"),
                                    QRect(0, 0, 124, 41));
    // the panel's layout places them; they keep their size
    m_sbZbrisi->setFixedSize(m_sbZbrisi->size());
    m_sbPopravi->setFixedSize(m_sbPopravi->size());
    m_sbIzberi->setFixedSize(m_sbIzberi->size());
    connect(m_sbZbrisi, &QToolButton::clicked, this, &TAImenik::sbZbrisiClick);
    connect(m_sbPopravi, &QToolButton::clicked, this, &TAImenik::sbPopraviClick);
    connect(m_sbIzberi, &QToolButton::clicked, this, &TAImenik::sbIzberiClick);
    auto *buttons = new QHBoxLayout(m_Panel);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    buttons->addWidget(m_sbZbrisi, 0, Qt::AlignTop);
    buttons->addWidget(m_sbPopravi, 0, Qt::AlignTop);
    buttons->addStretch(1);
    buttons->addWidget(m_sbIzberi, 0, Qt::AlignTop);

    auto *client = new QVBoxLayout(this);
    client->setContentsMargins(0, 0, 0, 0);
    client->setSpacing(0);
    client->addWidget(searchRow);
    client->addWidget(m_DBGrid, 1);
    client->addWidget(m_lPrikazanih);
    client->addWidget(m_Panel);

    // The window has no cancel key.
    ignoreEscape(this);
    centreOnScreen(this, parent ? parent->screen() : QGuiApplication::primaryScreen());

    FormCreate();
}

void TAImenik::FormCreate()
{
    LoadEntries();
    m_DBGrid->setFocus();
}

// Refills the copy from the book, oldest first, shows what the search text finds in
// it and makes the first of those current.
void TAImenik::LoadEntries()
{
    m_mem->setEntries(addressEntries(m_database));
    showFirstEntry();
}

void TAImenik::showFirstEntry()
{
    if (m_mem->rowCount() > 0)
        m_DBGrid->selectRow(0);
    m_lPrikazanih->setText(shownCountText(m_mem->rowCount(), m_mem->total()));
}

void TAImenik::eIsciChange()
{
    m_mem->setSearchText(m_eIsci->text());
    showFirstEntry();
}

const AddressEntry *TAImenik::currentEntry() const
{
    return m_mem->shownEntry(m_DBGrid->currentIndex().row());
}

// The keys of the selected rows, in list order.
std::vector<int> TAImenik::selectedIds() const
{
    std::vector<int> rows;
    for (const QItemSelectionRange &range : m_DBGrid->selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<int> ids;
    ids.reserve(rows.size());
    for (const int row : rows)
        ids.push_back(m_mem->shownEntry(row)->id);
    return ids;
}

int TAImenik::currentId() const
{
    const AddressEntry *entry = currentEntry();
    return entry ? entry->id : 0;
}

QString TAImenik::currentText() const
{
    const AddressEntry *entry = currentEntry();
    return entry ? entry->text : QString();
}

void TAImenik::sbIzberiClick()
{
    accept();
}

void TAImenik::DBGridDblClick()
{
    sbIzberiClick();
}

// Several selected entries go together, after one question, or not at all. Otherwise
// the one selected entry goes, or the current one when none is selected; with an empty
// list the question is asked all the same and the delete then finds no entry with key 0.
void TAImenik::sbZbrisiClick()
{
    guarded(this, [this] {
        const std::vector<int> selected = selectedIds();
        if (selected.size() > 1) {
            if (!ConfirmDlg(
                    QStringLiteral("Ali res želiš zbrisati %1 vnosov?").arg(countText(qsizetype(selected.size())))))
                return;
            deleteAddresses(m_database, selected);
        } else {
            if (!ConfirmDlg(QStringLiteral("Resnično zbrišem označen zapis iz imenika?")))
                return;
            deleteAddress(m_database, selected.empty() ? currentId() : selected.front());
        }
        LoadEntries();
    });
}

// The corrected text replaces the entry's text in the book and on its row; the entry
// keeps its key and its place. An emptied text is not stored, as an empty text box is
// not saved to the book.
void TAImenik::sbPopraviClick()
{
    const int row = m_DBGrid->currentIndex().row();
    const AddressEntry *entry = m_mem->shownEntry(row);
    if (!entry)
        return;
    TAPopravi dialog(entry->text, this);
    if (dialog.exec() != QDialog::Accepted || dialog.labelText().isEmpty())
        return;
    const int id = entry->id;
    guarded(this, [&] {
        const QString stored = updateAddress(m_database, id, dialog.labelText());
        emit entryCorrected(id);
        m_mem->replaceText(row, stored);
    });
}

bool TAImenik::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // On a row, that row is the one chosen (its first click made it current).
        if (watched == m_DBGrid->viewport()) {
            const QModelIndex index = m_DBGrid->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            if (index.isValid())
                m_DBGrid->selectRow(index.row());
        }
        DBGridDblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace karvelo
