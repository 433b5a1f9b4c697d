#pragma once

#include "common/ExactSheet.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace karvelo {

// One label sheet product as its maker describes it.
struct CatalogueProduct {
    QString maker;
    QString code;
    QStringList equivalents; // codes of products with the same sheet
    ExactSheet sheet;

    // The maker and the product code, as the product is named on the main window.
    QString name() const;
    int labelsPerSheet() const;
};

// The label sheet products of the catalogue file, in the file's order, and the search of
// "Katalog etiket" over them.
class LabelCatalogue
{
public:
    // Reads the catalogue text (see resources/catalogue/etikete.txt). A line that is not a
    // product of A4 paper is left out and its number (from 1) kept in rejectedLines().
    explicit LabelCatalogue(const QString &text);

    // The catalogue embedded in the program, read once.
    static const LabelCatalogue &builtIn();

    const QList<CatalogueProduct> &products() const { return m_products; }
    const QList<int> &rejectedLines() const { return m_rejectedLines; }

    // The products matching every typed word, as indexes into products() in their order;
    // all of them for nothing typed. Case is ignored. A word matches
    // - "63,5" or "63.5" (a number with a decimal comma or point): the label width or
    //   height, to as many decimals as typed, cut or rounded ("99,1" finds 99,06 mm), or
    //   within 0,15 mm of it ("42,3" finds 42,41 mm);
    // - "63,5x38" or "63,5 × 38": the label width and height;
    // - "21" (a whole number): the labels per sheet or a product code containing it;
    // - anything else: a part of the maker's name or of a product code.
    QList<int> search(const QString &typed) const;

private:
    QList<CatalogueProduct> m_products;
    QList<int> m_rejectedLines;
    QStringList m_searchText; // per product: maker and codes in lower case
};

} // namespace karvelo
