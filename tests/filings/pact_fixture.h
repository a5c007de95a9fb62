#pragma once

#include "filings/pact/pact_common.h"
#include "support/builders.h"
#include "support/file_bytes.h"
#include "support/test_world.h"

#include <QDate>
#include <QDir>

// The small world of the state filing tests: a data folder whose files go to its own "reports/"
// folder, and short builders for the rows the filings read.
namespace kx::test::pact
{

inline QString reportsFolder(TestWorld& w)
{
    const QString folder = w.dataFolder() + QStringLiteral("reports/");
    QDir().mkpath(folder);
    return folder;
}

inline void useReportsFolder(TestWorld& w)
{
    w.session->settings.specialReportPath = reportsFolder(w);
}

inline void addElement(TestWorld& w, int family, const QString& description, const QString& value)
{
    w.main().execute(QStringLiteral("INSERT INTO Distributor_Other (ID, Title, Description, Value) "
                                    "VALUES (:id, 'T', :d, :v)"),
                     {{QStringLiteral(":id"), family},
                      {QStringLiteral(":d"), description},
                      {QStringLiteral(":v"), value}});
}

// A new database has tax rows of its own: the code's row is put in place of any there.
inline void addTaxRate(TestWorld& w, int code, const QString& description)
{
    w.main().execute(QStringLiteral("DELETE FROM TaxRates WHERE TaxCode = :c"),
                     {{QStringLiteral(":c"), code}});
    w.main().insert(QStringLiteral("TaxRates"),
                    {{QStringLiteral("TaxCode"), code}, {QStringLiteral("TaxDescription"), description}});
}

// A posted sales line of a customer on an invoice.
inline void addSale(TestWorld& w, int customer, int item, double quantity, int invoice, const QDate& date,
                    const db::Row& more = {})
{
    addTrackedSale(
        w.main(), item, quantity, date,
        withFields({{QStringLiteral("C_Number"), customer}, {QStringLiteral("Invoice_Number"), invoice}},
                   more));
}

// A receipt on a posted purchase order.
inline void addReceipt(TestWorld& w, int po, int item, const QVariant& units, const QDate& received)
{
    w.main().insert(QStringLiteral("Receiving_Updated"),
                    {{QStringLiteral("PO_Number"), po},
                     {QStringLiteral("Item_Number"), item},
                     {QStringLiteral("Units_Received"), units},
                     {QStringLiteral("Receiving_Code"), QStringLiteral("P")},
                     {QStringLiteral("Date_Received"), received}});
}

inline void addPostedPo(TestWorld& w, int po, int vendor, const QDate& posted, const QString& invoice,
                        const QDate& invoiceDate)
{
    w.main().insert(QStringLiteral("PO_Header_Updated"), {{QStringLiteral("PO_Number"), po},
                                                          {QStringLiteral("Primary_Vendor"), vendor},
                                                          {QStringLiteral("Posting_Date"), posted},
                                                          {QStringLiteral("Invoice_Number"), invoice},
                                                          {QStringLiteral("Invoice_Date"), invoiceDate}});
}

inline QByteArray golden(const char* name)
{
    return fileBytes(QStringLiteral(KX_FILINGS_PACT_GOLDEN) + QLatin1String(name));
}

// The lines of a written file, CR LF taken off.
inline QStringList fileLines(const QString& path)
{
    QString text = QString::fromLatin1(fileBytes(path));
    if (text.endsWith(QLatin1String("\r\n"))) text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

} // namespace kx::test::pact
