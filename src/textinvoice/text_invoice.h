#pragma once

#include "customers/bill_to.h"
#include "platform/currency.h"
#include "db/db.h"
#include "platform/print/text_document.h"
#include "receivables/receivable_balance.h"
#include "textinvoice/text_invoice_footer.h"
#include "textinvoice/text_invoice_layouts.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace kx
{
class Session;
}

namespace kx::orders
{
struct OrderContext;
struct OrderScreenConfig;
} // namespace kx::orders

namespace kx::textinvoice
{

// What the text invoice keeps from one print to the next while the order screen is open.
struct TextInvoiceCarry {
    std::array<QString, 6> customInvoiceLines; // 1 to 5; replaced only when custom_invoice.txt is read
    int DETAIL_LINES = 0;                      // a layout outside the table keeps the last one
    // Running totals of the detail lines; zeroed only by the layouts that say so.
    double Telxon_TotalRetail = 0;
    double Telxon_TotalPrice = 0;
    double Telxon_TotalRefPrice = 0;
};

// The record sources of one print, read when it starts and released when it ends.
struct TextInvoiceSources {
    db::Row rDist;
    db::Row rHead;
    std::vector<db::Row> rDet;
    std::optional<db::Row> rIvce;
    std::vector<db::Row> rCigTotals;
    std::optional<customers::BillTo> rstCustBillTo;

    // A field of the invoice row; 3021 when the order's invoice has no row.
    QVariant invoice(const QString& field) const;
};

// The values every page header computes before it prints.
struct HeaderValues {
    QString custNameText;
    QString billNameText, billCoNameText, billAddressText, billCityText;
    QString cigLicenseText, salesTaxText, otherLicenseText;
    QString phoneText;
    QString extraIndent;
    QString ruleSegment;
};

// The print state the header, detail, balance block and footer share for one invoice.
struct TextInvoiceState {
    TextInvoiceLayout layout; // the layout table's row of this print
    int invoice_xtras = 0;
    int invoice_xtras2 = 0;
    int invoice_xtras3 = 0;
    std::array<bool, 9> layoutVersion{}; // layout19Version to layout27Version
    int lineNumber = 0;
    int pageNumber = 0;
    QString MY_MARGIN;
    int prevCat = -1;
    int arrayCount = 0;
    std::array<QString, 77> pageBuffer; // pageLines; 1 to 38 the left column, 39 to 76 the right
    // The balance counts as on for this print alone when its layout asks for it.
    bool printBalanceOnInvoice = false;
    Currency myTotalBalance;
    Currency myTotalBalancePastDue;

    // Totals the detail lines leave for the footer.
    std::array<double, 13> categoryQuantity{}; // by sales category, 0 to 12
    std::array<double, 13> tPieces{};          // tPieces01 to tPieces12
    double tPiecesCig = 0;
    double tPiecesNonCig = 0;
    double tReturns01 = 0;
    double tReturnsOther = 0;
    Currency NYS_PrepaidInvoiceTotal;
    std::array<Currency, 52> otherTaxTotals{};     // otpTaxByLevel, by other-tobacco level
    std::array<Currency, 6> otherTaxStateTotal{};  // otherTaxState, elements 1 to 5
    std::array<Currency, 6> otherTaxCountyTotal{}; // otherTaxCounty
    std::array<Currency, 6> otherTaxCityTotal{};   // otherTaxCity
    int previousCategory = -1;                     // sales category of the last detail line
    int currCat = 0;                               // the category group whose total layout 15 prints
    bool printBlankLine = false;
    bool printCatTotalLine = false;
    double POS_TotalSavings = 0;
    double POS_TotalSavingsRef = 0;

    // Set by every page header; other printing of the screen reads them too.
    QString headerCoName;
    QString headerAddress;
    QString headerCityLine;
    HeaderValues header;

    // The flag of layout n (19 to 27).
    bool layoutFlag(int n) const { return n >= 19 && n <= 27 && layoutVersion[n - 19]; }
};

class TextInvoicePrinter;
// A part of the invoice printed by its own module, given the base layout.
using TextInvoicePart = std::function<void(TextInvoicePrinter&, int baseLayout)>;

// The parts the driver calls. Each prints nothing until its module sets it.
struct TextInvoiceParts {
    TextInvoicePart standardHeader; // the header block of base layouts 1, 2 and 3
    TextInvoicePart detail;         // printCustomDetail
    TextInvoicePart balance;        // the receivable balance block after the detail
    TextInvoicePart footer;         // printCustomFooter
    // The footer block of the base layout after the footer's common head.
    std::function<void(TextInvoicePrinter&, int baseLayout, FooterValues)> footerBlock;
};

// One invoice printed in a built-in text layout (format names "CUSTOM" followed by the layout
// number). It reads the order screen's state and writes nothing back; what outlasts the print lives
// in the carry the screen lends it.
class TextInvoicePrinter
{
public:
    TextInvoicePrinter(Session& session, const orders::OrderScreenConfig& config,
                       const orders::OrderContext& order, TextInvoiceCarry& carry);

    bool reprintOnly = false;
    QDate today = QDate::currentDate();
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    // Layout 23's web address and telephone texts, each printed cut and padded to 14; the settings of
    // those names unless set here.
    QString invoiceWebAddress;
    QString invoicePhoneText;
    TextInvoiceParts parts;
    // The customer's balance at the start of the print; by default worked out for the order without
    // telling the screen. The invoice print command hands the order screen's computation in.
    std::function<receivables::ReceivableBalance()> receivableBalance;
    // Where the finished document goes; by default the print layer, to the device ("" for the current
    // printer).
    std::function<void(const print::TextDocument&, const QString& device)> output;

    // Prints the order's invoice in the layout and sets the number to its base layout. A failure
    // (kx::Error) ends the print: nothing is sent to the printer.
    void printCustomInvoice(int& layout);
    // The header block of the current page; sets lineNumber to what the layout counts for it.
    void printCustomHeader(int baseLayout);
    // Ends a full page: feeds down to DETAIL_LINES, prints the layout's continued mark and, for every
    // base layout but 5, starts a new sheet. The header comes next.
    void printCustomContinue(int baseLayout);
    // Prints the 38 rows of the two-column page buffer and empties it.
    void printCustomPage();
    // The page rule of a block that needs n lines: when lineNumber + n reaches DETAIL_LINES, the page
    // is continued and a new header printed. True when that happened.
    bool needLines(int n);

    // "Category Total: " with the category's name and its sales amount on the invoice.
    QString categoryTotalText(int category) const;

    // One printed line.
    void printLine(const QString& text = {});

    TextInvoiceState& state() { return m_state; }
    const TextInvoiceState& state() const { return m_state; }
    const TextInvoiceSources& sources() const { return m_sources; }
    TextInvoiceCarry& carry() { return m_carry; }
    const orders::OrderContext& order() const { return m_order; }
    const orders::OrderScreenConfig& config() const { return m_config; }
    Session& session() { return m_session; }
    const print::TextDocument& document() const { return m_doc; }
    // The device chosen for this print; "" for the current printer.
    const QString& printerDevice() const { return m_device; }

private:
    void openSources();
    void applyLayout(int layout);
    void prepareHeaderValues();
    void header4();
    void header5();
    void header6();
    void header7();
    void header11();
    void categoryTotalLine();
    void storeCopy();

    Session& m_session;
    const orders::OrderScreenConfig& m_config;
    const orders::OrderContext& m_order;
    TextInvoiceCarry& m_carry;
    TextInvoiceState m_state;
    TextInvoiceSources m_sources;
    print::TextDocument m_doc;
    QString m_device;
};

} // namespace kx::textinvoice
