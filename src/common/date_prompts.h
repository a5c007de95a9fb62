#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// The cut-off date and date-range prompts without their windows: how the openers set them up, how
// typed dates are checked and what each opener gets back.
namespace kx::common
{

// Dates are shown in the prompts as "mm/dd/yyyy".
QString promptDateText(const QDate& date);

// ---- Cut-off date

inline QString cutoffPromptDefault()
{
    return QStringLiteral("Purge applied receivables before (and including) this date:");
}

// The openers of the cut-off prompt.
enum class CutoffMode {
    FuturePricing,           // main menu: future pricing update
    ClearReceivablesAll,     // main menu: clear applied receivables of all accounts
    RegisterPurge,           // register close-out: purge old data
    ClearReceivablesAccount, // receivables screen: clear applied receivables of this account
};
struct CutoffRequest {
    QString fromWhere;
    QString prompt = cutoffPromptDefault();
    QDate date;
};
// The set-up each opener gives the prompt, with the date at `today`.
CutoffRequest cutoffRequest(CutoffMode mode, const QDate& today);

// What the cut-off prompt answers. `fromWhere` decides which of the two flags an accepted date
// raises: "mainmenu" and "cashout" raise `datePromptAccepted`, every other opener (the receivables
// screen passes "acctrec") its own `tempFlag`.
struct CutoffDate {
    QDate purgeDate;
    bool datePromptAccepted = false;
    bool tempFlag = false;
};
CutoffDate cutoffAnswer(const QString& fromWhere, const QDate& date);

// ---- Date range

// Every opener of the date-range prompt, with the set-up each gives it.
enum class DateRangeMode {
    Pickers,              // picker error report
    SalesmanPromotion,    // salesperson item promotion report
    VendorPromotion,      // vendor item promotion report
    ChangedInvoices,      // order screen: changed/deleted invoices
    DeletedOrders,        // order screen: deleted orders
    InvoiceDiscrepancies, // order screen: updated invoice discrepancies
    MichiganReceipts,     // Michigan manual receipts display range
    RouteTransfer,        // route inventory transfer from updated sales
    ArByInvoice,          // receivables transaction history by invoice
    ArByPayment,          // receivables transaction history by payment
};

// What the prompt shows. A choice list is shown when it has entries; its first entry (the one that
// stands for all) starts selected. The note is shown when it is not empty.
struct DateRangeRequest {
    QString fromWhere;
    QString caption = QStringLiteral("Picking Analysis Report");
    QDate startDate;
    QDate endDate;
    QStringList salesmen;  // Combo1
    QStringList vendors;   // Combo2
    QStringList customers; // Combo3
    QString note;          // Label7
    bool showAllDates = false;
    bool allDatesChecked = true;
    bool showSort = false;
    QString firstSortCaption = QStringLiteral("Order Date");
};
// The set-up of a mode as its opener gives it: caption, `fromWhere`, both dates at `today`, the
// lists with their first entry only (the opener adds its salespeople, vendors or customers), the
// note, and the "ALL DATES" and sort choices.
DateRangeRequest dateRangeRequest(DateRangeMode mode, const QDate& today);

// What was on the prompt when OK was pressed.
struct DateRangeEntry {
    QString startText;
    QString endText;
    int salesman = 0; // list positions, 0 = the first entry
    int vendor = 0;
    int customer = 0;
    QString salesmanText;
    QString vendorText;
    QString customerText;
    bool allDates = false;
    int sortChoice = 1; // the selected sort option, 1 to 3
};

// A date text that cannot be read, with its message; the field is 1 (starting) or 2 (ending).
struct DateRangeFault {
    int field = 0;
    QString message;
};
// The starting date is checked first, then the ending date; neither is compared with the other.
std::optional<DateRangeFault> checkDateRange(const QString& startText, const QString& endText);

// The opener's answer, with what its mode does not set left at the value that means no answer.
struct DateRangeAnswer {
    QDate startDate;
    QDate endDate;
    int mySalesman = -1;
    int myVendor = -1;
    int myCust = -1;
    QString strSalesman;
    QString strVendor;
    QString strCust;
    bool okPrint = false;
    bool allDates = false;
    int sortOption = -1;
};
// The answer of the mode named by `fromWhere` for an entry that passed checkDateRange; nullopt for a
// `fromWhere` that no opener uses, which answers nothing.
std::optional<DateRangeAnswer> dateRangeAnswer(const QString& fromWhere, const DateRangeEntry& entry);

} // namespace kx::common
