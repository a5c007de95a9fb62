/*
 * Builds a test data folder with the Florida side database and a small set of sales, and offers
 * the calls the Florida tests make on it. The constructor creates the database first, then the
 * output folder, then the filer, mappings, items, customers and sales. The Florida database is
 * opened anew on each request, while items, customers and sales go through the main database that
 * the TestWorld holds. request() and run() fit together: the first fills in a valid request for
 * the period of the sales, the second scripts the confirmation and runs the report.
 */
#pragma once

#include "app/workstation_init.h"
#include "data/catalogue.h"
#include "filings/florida/florida_codes.h"
#include "filings/florida/florida_data.h"
#include "filings/florida/florida_run.h"
#include "db/db.h"
#include "platform/files.h"
#include "session/session.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QDate>
#include <QDir>
#include <QFile>

namespace kx::filings::test
{

// A data folder with the Florida database and the sales of February and March 2024 of three customers:
// 1200 and 1350 share a licence, 1400 has no customer row. Category 2 is mapped to code 01, category
// 4 to code 04 and price class 7 to code 03; cigarettes (category 1) go to 05, candy (3) to 07.
struct FloridaWorld {
    kx::test::TestWorld w;

    // With withSales false the database and the output folder exist, but this constructor stores
    // no filer, mapping, item, customer or sale.
    FloridaWorld(bool withSales = true)
    {
        // Of the side databases in the catalogue just the Florida one is created, found by its
        // file name.
        for (const data::SideDatabase& side : app::catalogue().sides)
            if (side.fileName == floridaFileName()) data::createSideDatabase(side, floridaPath());
        QDir().mkpath(outFolder());
        if (!withSales) return;
        auto fl = florida();
        saveFloridaFiler(*fl, {QStringLiteral("123456789"), QStringLiteral("ABC123")});
        // The arguments are the product code, the kind of mapping and the number mapped to it, so
        // this line puts category 2 under code 01.
        addFloridaMapping(*fl, 1, FloridaMapping::SalesCategory, 2);
        addFloridaMapping(*fl, 4, FloridaMapping::SalesCategory, 4);
        addFloridaMapping(*fl, 3, FloridaMapping::PriceClass, 7);
        item(101, 1, 0);
        item(102, 2, 0);
        item(103, 3, 0);
        // The one item with a price class. It meets two mappings at once, category 4 to code 04
        // and price class 7 to code 03.
        item(104, 4, 7);
        customer(1200, "Corner Mart", "12 Main St.", "Miami", "FL", "33101-1234", "FL55501", 1);
        customer(1350, "Bay & Sons, Inc.", "400 Bay Rd", "Tampa", "FL", "3360", "FL55501", 1);
        // The dates sit on the edges of the period: 02/01 and 03/31 are its first and last days,
        // 02/29 is the leap day, and 04/01 falls just outside.
        sale(1200, 101, 1, 3.75, {2024, 2, 10});
        sale(1200, 102, 2, 12.50, {2024, 2, 29});
        // A negative quantity: with the sale of 1 above, customer 1200 has a net of -1 of item 101
        // over the period.
        sale(1200, 101, -2, 5, {2024, 3, 1});
        sale(1200, 103, 3, 1, {2024, 3, 31});
        sale(1350, 103, 5, 2, {2024, 2, 1});
        sale(1350, 104, 4, 2.25, {2024, 3, 15});
        sale(1400, 101, 10, 61.10, {2024, 3, 20});
        sale(1400, 101, 99, 1, {2024, 4, 1}); // after the period
    }

    // File names are appended directly, here and in outFolder(), so dataFolder() and root() must
    // end in a separator.
    QString floridaPath() const { return w.dataFolder() + floridaFileName(); }
    QString outFolder() const { return w.root() + QStringLiteral("out/"); }
    // Opens a new connection at each call and hands it to the caller, who closes it by letting the
    // pointer go.
    std::unique_ptr<db::Database> florida() const { return db::Database::open(floridaPath()); }
    db::Database& main() { return w.main(); }

    void item(int number, int category, int priceClass)
    {
        kx::test::addItem(
            main(), number, QStringLiteral("Item %1").arg(number),
            {{QStringLiteral("Sales_Category"), category}, {QStringLiteral("Price_Class"), priceClass}});
    }
    void customer(int number, const char* name, const char* address, const char* city, const char* state,
                  const char* zip, const char* licence, int taxCode)
    {
        kx::test::addCustomer(main(), number, QString::fromLatin1(name),
                              {{QStringLiteral("C_Address"), QString::fromLatin1(address)},
                               {QStringLiteral("C_City"), QString::fromLatin1(city)},
                               {QStringLiteral("C_State"), QString::fromLatin1(state)},
                               {QStringLiteral("C_Zip"), QString::fromLatin1(zip)},
                               {QStringLiteral("C_CigtLicenseNumber"), QString::fromLatin1(licence)},
                               {QStringLiteral("C_SalesTaxCode"), taxCode}});
    }
    void sale(int customerNumber, int itemNumber, double quantity, double price, const QDate& date)
    {
        kx::test::addTrackedSale(
            main(), itemNumber, quantity, date,
            {{QStringLiteral("C_Number"), customerNumber}, {QStringLiteral("Price"), price}});
    }

    // Filer and dates repeat what the constructor stored, so a test changes only the field it is
    // about.
    FloridaRequest request(const QString& prefix = QStringLiteral("ACME")) const
    {
        FloridaRequest r;
        r.startText = QStringLiteral("02/01/2024");
        r.endText = QStringLiteral("03/31/2024");
        r.fein = QStringLiteral("123456789");
        r.license = QStringLiteral("ABC123");
        r.prefix = prefix;
        r.folder = outFolder();
        return r;
    }
    // Runs with OK to the confirmation; the printed list is declined (an unscripted question).
    FloridaOutcome run(const FloridaRequest& r)
    {
        auto fl = florida();
        const auto codes = floridaProductCodes(*fl);
        // The codes are read out first and the connection is let go before the run, which is given
        // the path and not this connection.
        fl.reset();
        w.ui.answer(Answer::Ok);
        return runFloridaReport(*w.session, floridaPath(), r, codes);
    }
    // A file that cannot be opened gives an empty array, the same as an empty file.
    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // One "title | text" line per message, in the order shown, for use in failure output.
    QStringList messages() const
    {
        QStringList out;
        for (const auto& m : w.ui.messages())
            out << m.title + QStringLiteral(" | ") + m.text;
        return out;
    }
};

} // namespace kx::filings::test
