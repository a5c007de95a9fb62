/*
 * Builds a small database world for New York filing tests, complete as soon as an NyWorld is
 * constructed. The constructor points the session's settings at the output folder, replaces the
 * tax table with three codes, then adds customers, items and sales. Rows go into the main database
 * of the one TestWorld, so a test can add more through item and sale before it runs a filing.
 */
#pragma once

#include "db/db.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QDir>

namespace kx::test
{

// Two customers with sales in February and March 2009: 101 in both months, 102 in March. Items 1
// (cigarettes, class 10), 2 (category 2, class 105) and 3 (category 5, class 20). Option 100 is
// "JA<77>2.3." and the files go into the folder of option 101.
struct NyWorld {
    TestWorld w;
    // Must stay below w: members are built in declaration order, and this initializer calls
    // w.root().
    QString out = w.root() + QStringLiteral("out/");

    NyWorld()
    {
        QDir().mkpath(out);
        Settings& s = w.session->settings;
        s.distributorName = QStringLiteral("ACME DISTRIBUTORS");
        s.specialReportingCode = QStringLiteral("JA<77>2.3.");
        s.specialReportPath = out;
        auto& db = w.main();
        // Clears the rows already in the table, so that 1, 3 and 7 are the only tax codes here.
        db.execute(QStringLiteral("DELETE FROM TaxRates"));
        for (const auto& [code, name] : {std::pair{1, "ALBANY"}, {3, "TROY"}, {7, "SCHENECTADY"}})
            db.insert(QStringLiteral("TaxRates"),
                      {{QStringLiteral("TaxCode"), code},
                       {QStringLiteral("TaxDescription"), QString::fromLatin1(name)}});
        addCustomer(db, 101, QStringLiteral("SMITH MARKET"),
                    {{QStringLiteral("C_Address"), QStringLiteral(" 1 MAIN ST ")},
                     {QStringLiteral("C_City"), QStringLiteral("ALBANY")},
                     {QStringLiteral("C_State"), QStringLiteral("NY")},
                     {QStringLiteral("C_Zip"), QStringLiteral("12205")},
                     {QStringLiteral("C_SalesTaxNumber"), QStringLiteral("ST-101")},
                     {QStringLiteral("C_CigtLicenseNumber"), QStringLiteral("CL-101")},
                     {QStringLiteral("C_SalesTaxCode"), 1}});
        // Customer 102 carries the edge cases: a name with a letter outside ASCII, a sales tax
        // number made of blanks, and no cigarette license number passed.
        addCustomer(db, 102, QString::fromUtf8("JONES CAF\u00c9"),
                    {{QStringLiteral("C_Address"), QStringLiteral("22 ELM AVE")},
                     {QStringLiteral("C_City"), QStringLiteral("TROY")},
                     {QStringLiteral("C_State"), QStringLiteral("NY")},
                     {QStringLiteral("C_Zip"), QStringLiteral("12180")},
                     {QStringLiteral("C_SalesTaxNumber"), QStringLiteral("  ")},
                     {QStringLiteral("C_SalesTaxCode"), 3}});
        item(1, 1, 10);
        item(2, 2, 105);
        item(3, 5, 20);
        // The dates sit around the edges of March: this sale falls before the month, and customer
        // 101's last one is on the 31st, still inside it.
        sale(101, 1, 1, 40.25, QDate(2009, 2, 10));
        sale(101, 1, 10, 40.25, QDate(2009, 3, 2));
        sale(101, 2, 2, 5, QDate(2009, 3, 2));
        sale(101, 3, 3, 1.5, QDate(2009, 3, 31));
        sale(102, 1, 3, 41.125, QDate(2009, 3, 5));
        sale(102, 2, 1, 7.5, QDate(2009, 3, 5));
        sale(102, 2, 5, 1, QDate(2009, 4, 1)); // after the range
    }
    void item(int number, int category, int priceClass)
    {
        addItem(w.main(), number, QStringLiteral("ITEM %1").arg(number),
                {{QStringLiteral("Sales_Category"), category}, {QStringLiteral("Price_Class"), priceClass}});
    }
    void sale(int customer, int item, double quantity, double price, const QDate& date)
    {
        addTrackedSale(w.main(), item, quantity, date,
                       {{QStringLiteral("C_Number"), customer}, {QStringLiteral("Price"), price}});
    }
};

} // namespace kx::test
