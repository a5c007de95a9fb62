#pragma once

#include "db/db.h"
#include "filings/michigan/michigan_data.h"
#include "platform/files.h"

#include <QByteArray>
#include <QDataStream>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTemporaryFile>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kx::filings
{

// A text as the return carries it: its letters composed (a mark typed after its letter joins it) and
// the marks that join no letter dropped, so that each character is one column of a record.
QString miComposed(const QString& text);
// A text in a field of the return: composed, trimmed, cut to the width and padded with blanks. Null
// gives blanks.
QString miText(const QVariant& value, int width);
// The letters and digits of an identification number, in order, the first nine, padded to 9.
QString miIdentifier(const QVariant& value);
// A ZIP code without its dashes, the first nine characters, padded to 9.
QString miZip(const QVariant& value);
// A date as "mmddyyyy"; blanks when there is none.
QString miDate(const QVariant& value);
// A number field; null or no number counts 0.
double miNumber(const QVariant& value);
// True for an ASCII letter or digit.
bool okFEIN(QChar c);
// The return is Windows-1252, one byte for each character: a character of Windows-1252 is written as
// itself ("é" as "é", "€" as 0x80), a Latin letter it does not hold as its base letter ("ệ" as "e",
// "ș" as "s", "Ł" as "L"), and anything with no Latin letter (Greek, Cyrillic, CJK, a control) as "?".
// Appends the bytes of `text` and returns how many characters were written "?".
qsizetype appendMichiganBytes(QByteArray& out, QStringView text);
QByteArray michiganBytes(const QString& text);

// Fields 23-26 (or 28-31) of a record: street 30, city 20, state 2, ZIP 9.
struct MichiganAddress {
    QString street;
    QString city;
    QString state;
    QString zip;
    QString text() const { return street + city + state + zip; }
};

// Fields 12-14: the other party's name (35), identification number (9) and type (2).
struct MichiganParty {
    QString name;
    QString id;
    QString type;
    QString who; // whose record it is ("customer 500", "vendor 10"), to name it by
};

// A vendor as the records name it: its name and address, "N/A" when there is no such vendor.
struct MichiganVendor {
    bool found = false;
    MichiganParty party; // name only; the number and type come from the receipt
    MichiganAddress address;
    QString fein;      // the identifier text of V_FEIN
    QString rawFein;   // V_FEIN as stored
    QString broker;    // the identifier text of V_Broker
    QString status;    // V_Status as stored
    QString brokerRep; // V_Broker_Rep as stored
};

enum class Direction { Inbound, Outbound };

// A field of a record that holds characters the return writes "?", named before the file is kept.
// The same field with the same value in later records counts in `more`.
struct MichiganUnwritable {
    int record = 0; // the record's line in the file, from 1
    QString schedule;
    QString invoice;
    QString who; // "customer 500", "vendor 10" or "filer"
    int field = 0;
    QString fieldName;
    QString value;   // the field as the record holds it, trimmed
    QString written; // what the file holds in its place, read back as Windows-1252
    int more = 0;
};
// "Record 7 (C108B, invoice 9005, customer 502), field 12 (name): ..." for the run's question.
QString michiganUnwritableText(const MichiganUnwritable& u);

// What every schedule reads of an invoice line (Item_Tracking with its item).
struct MichiganLine {
    QVariant customer;
    long long invoice = 0;
    QDate date;
    QVariant item;
    QVariant category;
    double quantity = 0;
};
// From the columns C_Number, Invoice_Number, Invoice_Date, Item_Number, Sales_Category, Quantity_Shipped.
MichiganLine michiganLineOf(const db::Row& row);

// What a run hands to the schedules.
struct MichiganRunSetup {
    QDate startDate;
    QDate endDate;
    bool amended = false;
    QString costField = QStringLiteral("NetCost");
    std::array<int, 13> categoryFlags{};
    // The filer boxes' texts (FEIN, licence, branch) and the filer row's address.
    QString filerFein;
    QString filerLicense;
    QString filerBranch;
    MichiganFiler filer;
};

using MichiganStatus = std::function<void(const QString&)>;

// The run state shared by the schedules: the record prefix, the customer block of the invoice in hand,
// the invoice texts and totals, and the three outputs (the return file, the MI_Taxout rows and, when
// asked, the detail log). Lookups of customers and vendors are kept for the run.
class MichiganReturnWriter
{
public:
    MichiganReturnWriter(db::Database& main, db::Database& mi, const MichiganRunSetup& setup,
                         const MichiganStatus& status);

    db::Database& main() { return m_main; }
    // mi_tax.mdb, which holds the receipts.
    db::Database& mi() { return m_mi; }
    const MichiganRunSetup& setup() const { return m_setup; }

    void startSchedule(const QString& code, const QString& taxType, const QString& productCode);
    // Loads the customer block of currentCustomer and the texts of currentInvoice and its date.
    void getInvoiceInfo();
    void addSchedule(const QString& section, const QString& f12, const QString& f13, const QString& f17,
                     const QString& f18, const QString& f33, const QString& f34);
    void clearInvoiceTotals() { packSticks10 = packSticks20 = packSticks25 = otpCostTotal = 0; }
    // The amount fields 33 and 34: two decimals, right-aligned in 13. A wider amount is noted and the
    // run refuses the whole file at its end.
    QString amountText(double value);

    // One record behind the current prefix. `other` is the address of the party (the vendor or the
    // customer); the direction says which side the filer's address goes.
    void writeRecord(const MichiganParty& party, const QString& productBlock, const MichiganAddress& other,
                     Direction direction, const QString& f33, const QString& f34);
    // The customer block as fields 12-14 and its address.
    MichiganParty customerParty() const
    {
        return {custName, custId, custType, QStringLiteral("customer %1").arg(currentCustomer)};
    }
    MichiganAddress customerAddress() const { return {custAddress, custCity, custState, custZip}; }
    // Out of state: class of trade "001" or "002" and a state other than "MI".
    bool outOfState() const;

    const MichiganVendor& vendor(const QVariant& number);

    // A schedule of the period's MI_Receipts_Manual rows whose `selected` field is not 0, one receipt
    // record each: field 33 from `f33`, field 34 from `f34` (blanks, and 0 in MI_Taxout, without one).
    void receiptSchedule(const QString& code, const QString& taxType, const char* selected, const char* f33,
                         const char* f34);

    void status(const QString& text)
    {
        if (m_status) m_status(text);
    }
    bool logging() const { return m_log != nullptr; }
    // Appends a detail-log line: the customer, its name ("N/A" when missing) and the body.
    void writeLog(const QVariant& customer, const QString& body);
    // The detail-log line of an invoice line (when the log is on): its invoice, date, item, category
    // and quantity, then the sticks per unit, the unit cost, the line's sticks and the line's cost.
    void logLine(const MichiganLine& line, double sticks, double cost, double lineSticks, double lineCost);
    // The line's customer, invoice and date become the ones in hand.
    void take(const MichiganLine& line);

    // The outputs. The run opens them under temporary names and commits them when everything worked.
    void openReturnFile(const QString& path);
    void openLog(const QString& path);
    void commitFiles();
    // The run's MI_Taxout rows, handed to `take` a slice at a time in the order they were made: they
    // wait in a work file of their own while the run goes on, not in memory. 61 when the work file
    // could not be written.
    void forEachTaxoutSlice(const std::function<void(const std::vector<QVariantList>&)>& take);
    const QStringList& tooWide() const { return m_tooWide; }
    // The fields that cannot be written whole, in the order of their first record.
    const std::vector<MichiganUnwritable>& unwritable() const { return m_unwritable; }
    int records() const { return m_records; }
    // The records written so far, when no file is open (the tests' and benchmarks' view).
    const QStringList& lines() const { return m_lines; }

    // The run state, named as the schedules name it.
    QString schedulePrefix;
    long long currentCustomer = 0;
    long long currentInvoice = -1;
    QDate currentInvoiceDate;
    QString invoiceDateText;
    QString shipDateText;
    QString invoiceNumberText;
    QString custName, custId, custType, custAddress, custCity, custState, custZip, custClass;
    double packSticks10 = 0, packSticks20 = 0, packSticks25 = 0, otpCostTotal = 0, lineSticks = 0;
    QString strCatSelect2;

    const MichiganAddress& filerAddress() const { return m_filerAddress; }

private:
    struct CustomerBlock {
        bool found = false;
        QString name, id, address, city, state, zip, cls, type;
        QString logName;
    };
    const CustomerBlock& customer(long long number);
    static CustomerBlock customerBlockOf(const std::optional<db::Row>& row);
    void loadCustomers();
    void writeLine(const QString& line, const QString& who, Direction direction);
    void noteUnwritable(const QString& line, const QString& who, Direction direction);

    db::Database& m_main;
    db::Database& m_mi;
    MichiganRunSetup m_setup;
    MichiganStatus m_status;
    MichiganAddress m_filerAddress;
    QString m_filerIds;
    QString m_period;
    QHash<long long, CustomerBlock> m_customers;
    QHash<QString, MichiganVendor> m_vendors;
    bool m_customersLoaded = false;
    bool m_vendorsLoaded = false;
    std::unique_ptr<QTemporaryFile> m_taxout; // made at the first row
    QDataStream m_taxoutOut;
    qsizetype m_taxoutRows = 0;
    QStringList m_tooWide;
    std::vector<MichiganUnwritable> m_unwritable;
    QHash<QString, std::size_t> m_unwritableIndex; // field and value to its entry
    QStringList m_lines;
    std::unique_ptr<files::FileWriter> m_file;
    QByteArray m_bytes; // the record being written, kept to spare an allocation each line
    std::unique_ptr<files::FileWriter> m_log;
    int m_records = 0;
};

// The invoice-line date condition of the schedules: both ends of the range included, times of day
// ignored.
db::Params michiganDateParams(const QDate& start, const QDate& end);
// A date field value as a date.
QDate michiganDateOf(const QVariant& value);

} // namespace kx::filings
