#pragma once

#include <QString>
#include <QVariant>
#include <array>
#include <optional>

// The built-in text invoice layouts as data: what each layout number prints as (base layout, variant
// words, flag, page length, detail source, extras), the detail sources' SQL, the custom lines file and
// the fixed-width fields the layouts print with. The driver, header, detail and footer read these;
// nothing here prints.
namespace kx::textinvoice
{

// The order of the invoice lines a layout prints from; see detailSourceSql.
enum class DetailSource { A, B, C, D, E, F, G, H, I, J, K, L, M };

struct TextInvoiceLayout {
    int layout = 0; // the number after "CUSTOM"
    int base = 0;   // 1 to 7 or 11 (a number outside the table is its own base)
    int invoice_xtras = 0;
    int invoice_xtras2 = 0;
    int invoice_xtras3 = 0;
    int flag = 0; // 19 to 27: the layout sets layoutNNVersion; 0 for none
    // Lines a page; nullopt keeps the page length of the previous invoice.
    std::optional<int> DETAIL_LINES;
    DetailSource source = DetailSource::M;
    // The value lineNumber takes after the page header; nullopt leaves it at 1.
    std::optional<int> headerLines;
    bool customLines = false;       // reads custom_invoice.txt
    bool zeroRunningTotals = false; // Telxon_TotalRetail, _TotalPrice and _TotalRefPrice set to 0
    bool balanceOn = false;         // prints the receivable balance whatever the setting says
    bool categoryTotal = false;     // the category-total line after the detail
    bool pageBuffer = false;        // prints its lines in two columns through pageBuffer
};

// The layout of a number: the table's row, or for a number outside it that number as its base
// layout with variant 0, source M and the previous page length.
TextInvoiceLayout textInvoiceLayout(int layout);

// The layout number of an invoice format name: "CUSTOM13" and "custom13" give 13; nullopt for a name
// that does not begin with "CUSTOM".
std::optional<int> customLayoutNumber(const QString& formatName);

// The query of a detail source, with the order number bound as :order. Ties keep line order.
QString detailSourceSql(DetailSource source, int overrideInvoiceSort);

// custom_invoice.txt: five comma- or line-separated items, each cut to 80 characters; an item that
// reads as a number is kept as that number's plain text. Lines 1 to 5 of the result are the items
// (0 is unused). nullopt when the data folder has no such file; kx::Error 62 when it holds fewer
// than five items.
std::optional<std::array<QString, 6>> readCustomInvoiceLines(const QString& dataFolder);

// The left margin of the layouts: that many blanks, none for 0 or less.
QString invoiceMargin(int blanks);

// Fixed-width fields of the text invoice. An identifier (invoice, order or customer number) prints
// whole: right-set into the width, or wider and pushing the rest of the line.
QString identifierField(const QVariant& number, int width);
// An amount or count right-set into the width with its mask; when too wide it first drops the mask's
// trailing blank, and when still too wide it fills the field with asterisks.
QString amountField(const QVariant& value, const QString& mask, int width);
// The trimmed value followed by blanks, cut to the width ("left-justified in n").
QString leftJustified(const QVariant& value, int width);

} // namespace kx::textinvoice
