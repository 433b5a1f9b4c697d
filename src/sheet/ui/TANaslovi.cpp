#include "sheet/ui/TANaslovi.h"

#include "common/LabelText.h"
#include "ui/ClickOnlyButton.h"
#include "ui/IgnoreEscape.h"
#include "ui/WindowFrame.h"
#include "ui/WindowText.h"

#include <QAbstractListModel>
#include <QGroupBox>
#include <QGuiApplication>
#include <QListView>
#include <QScreen>
#include <QToolButton>

static void initPreviewResources()
{
    Q_INIT_RESOURCE(preview);
}

namespace karvelo {

// The check list's items: the entries' full texts and a tick per entry. The one-line
// display form is made only when an item is drawn, so a long list opens at once.
class AddressCheckModel : public QAbstractListModel
{
public:
    AddressCheckModel(const QStringList &texts, QObject *parent)
        : QAbstractListModel(parent)
        , m_texts(texts)
        , m_ticked(size_t(texts.size()), false)
    {
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_texts.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return displayForm(m_texts.at(index.row()));
        case Qt::CheckStateRole:
            return m_ticked[size_t(index.row())] ? Qt::Checked : Qt::Unchecked;
        default:
            return {};
        }
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!index.isValid() || role != Qt::CheckStateRole)
            return false;
        m_ticked[size_t(index.row())] = value.toInt() == Qt::Checked;
        emit dataChanged(index, index, {Qt::CheckStateRole});
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    }

    const std::vector<bool> &ticked() const { return m_ticked; }

private:
    QStringList m_texts;
    std::vector<bool> m_ticked;
};

TANaslovi::TANaslovi(const QStringList &texts, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_model(new AddressCheckModel(texts, this))
{
    initPreviewResources();
    setObjectName(QStringLiteral("ANaslovi"));
    setWindowTitle(QStringLiteral("Izberi naslove"));
    setFont(tahomaFont(11));
    setFixedSize(610, 544);

    gbNaslovi = new QGroupBox(QStringLiteral("Izberi naslove, ki jih želiš natisniti:"), this);
    gbNaslovi->setObjectName(QStringLiteral("gbNaslovi"));
    gbNaslovi->setGeometry(8, 8, 592, 495);

    clbNaslovi = new QListView(gbNaslovi);
    clbNaslovi->setObjectName(QStringLiteral("clbNaslovi"));
    clbNaslovi->setGeometry(10, 20, 570, 464);
    clbNaslovi->setFont(tahomaFont(13));
    QPalette black = clbNaslovi->palette();
    black.setColor(QPalette::Text, Qt::black);
    clbNaslovi->setPalette(black);
    clbNaslovi->setUniformItemSizes(true); // every line is one text line high
    clbNaslovi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    clbNaslovi->setSelectionMode(QAbstractItemView::SingleSelection);
    clbNaslovi->setModel(m_model);

    Panel = new QWidget(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setGeometry(0, 509, 610, 35);

    sbIzberi = addClickOnlyButton(Panel, "sbIzberi", QStringLiteral("Izberi"), QStringLiteral(":/preview/choose.png"),
                                  QRect(524, 0, 86, 36));
    connect(sbIzberi, &QToolButton::clicked, this, &TANaslovi::sbIzberiClick);

    clbNaslovi->setFocus();
    // Only "Izberi" confirms and only closing the window cancels; Enter finds no default
    // button.
    ignoreEscape(this);
    centreOnScreen(this, parent ? parent->screen() : QGuiApplication::primaryScreen());
}

TANaslovi::~TANaslovi() = default;

std::vector<bool> TANaslovi::ticked() const
{
    return m_model->ticked();
}

void TANaslovi::sbIzberiClick()
{
    accept();
}

} // namespace karvelo
