#pragma once

#include "common/ExactSheet.h"

#include <QDialog>
#include <QString>

#include <optional>

class QAbstractSpinBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableView;
class QToolButton;

namespace karvelo {

class CatalogueListModel;
class LabelCatalogue;
class SheetDrawing;

// What "Katalog etiket" hands back: a product from the catalogue (its name is the maker
// and the product code, uncut) or a sheet typed under "Lastna mera...".
struct SheetChoice {
    QString name;
    ExactSheet sheet;
};

// Opens "Katalog etiket" modally over the parent; nothing when the user cancels.
std::optional<SheetChoice> chooseSheetFromCatalogue(QWidget *parent);

// "Katalog etiket": the catalogue's products matching what is typed under "Išči:" (the
// first one selected as the user types), the selected sheet drawn to scale beside them
// and its figures in the fields under the list, and "Lastna mera...", which opens those
// fields for typing a sheet of one's own instead (starting from the selected product). "Uporabi", Enter or a double-click on a product accepts;
// "Prekliči" or Escape cancels. A typed sheet whose labels run off the paper or into each
// other cannot be used: "Uporabi" stays disabled and a note under the fields says why.
class TAKatalog : public QDialog
{
    Q_OBJECT

public:
    explicit TAKatalog(const LabelCatalogue &catalogue, QWidget *parent = nullptr);
    ~TAKatalog() override;

    // The sheet "Uporabi" takes now; none while there is nothing it can take.
    std::optional<SheetChoice> choice() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void edIsciChange();
    void selectionChange();
    void showSelectedProductFigures();
    void sbLastnaMeraClick(bool checked);
    void fieldsChange();
    void sbUporabiClick();
    std::optional<ExactSheet> typedSheet() const;
    QString typedSheetFault() const;
    void showChoice();

    const LabelCatalogue &m_catalogue;
    CatalogueListModel *m_model;
    QLineEdit *m_edIsci;
    QTableView *m_lvKatalog;
    SheetDrawing *m_pbPola;
    QToolButton *m_sbLastnaMera;
    QDoubleSpinBox *m_seSirina, *m_seVisina, *m_seZgoraj, *m_seLevo, *m_seRazmikStolpcev, *m_seRazmikVrstic;
    QSpinBox *m_edStolpcev, *m_edVrstic;
    QList<QAbstractSpinBox *> m_fields;
    QLabel *m_lNapaka;
    QToolButton *m_sbUporabi;
    QToolButton *m_sbPreklici;
};

} // namespace karvelo
