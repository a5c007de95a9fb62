/*
 * Builds the seeded database and output folder that the Texas, Ohio and Massachusetts report tests
 * run on. The constructor creates the folder, points the session at it, and then adds the permit
 * code, customers, vendors, items and sales through helpers that tests can call again for more
 * rows. All of it hangs on one TestWorld, so rows added by a test join the seeded ones, and a test
 * needs a new StateWorld to start from the seeded state.
 */
#pragma once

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

// Four customers of the state files: 3001 an ordinary store, 3002 of status "ntx", 3003 of status
// "ETX" and 3004 without a customer row; tobacco items of four brand families; the March 2024 sales of
// the Texas reports, the 2024 posted invoices of the Ohio file and the 2023 lines of the Massachusetts
// files. The state report folder is out/.
struct StateWorld {
    kx::test::TestWorld w;

    StateWorld()
    {
        QDir().mkpath(outFolder());
        w.session->settings.specialReportPath = outFolder();
        setCode("TX 12345678");
        db::Database& m = main();
        customer(3001, "Lone Star Mart", "  ", "CL-1", "");
        customer(3002, "Quiet Corner", "TX-222", "CL-2", "ntx");
        customer(3003, "Border Depot", "TX-333", "", "ETX");
        // The V_Broker texts of the three vendors cover a plain number, a number with a letter in
        // it, and a lower-case key with blanks around the text.
        kx::test::addVendor(m, 900, QStringLiteral("Big Tobacco"),
                            {{QStringLiteral("V_Broker"), QStringLiteral("NSM=12345")}});
        kx::test::addVendor(m, 901, QStringLiteral("Cigar House"),
                            {{QStringLiteral("V_Broker"), QStringLiteral("NSM=12X")}});
        kx::test::addVendor(m, 902, QStringLiteral("Snuff Works"),
                            {{QStringLiteral("V_Broker"), QStringLiteral(" spm=0077 ")}});
        // Items 201 and 202 differ in pack size, but both come to 10 packs: 200 / 20 and 250 / 25.
        // Item 205 has a Cig_Pack of 0, which allows no such division, and the brand report lists
        // its sale as skipped.
        item(201, "Red 20s", 1, {{"Pack", 10}, {"Cig_Sticks", 200}, {"Cig_Pack", 20}}, "ID=0457", 900);
        item(202, "Red 25s", 1, {{"Pack", 10}, {"Cig_Sticks", 250}, {"Cig_Pack", 25}}, "ID=0457", 900);
        item(203, "Corona", 2, {{"Pack", 5}, {"UnitOunces", 0.5}}, "ID=AB", 901);
        item(204, "Wintergreen", 3, {{"Pack", 4}, {"UnitOunces", 1.2}}, "id=0458", 902);
        item(205, "Red no pack", 1, {{"Pack", 10}, {"Cig_Sticks", 200}, {"Cig_Pack", 0}}, "ID=0457", 900);
        item(206, "Plain", 1, {{"Pack", 10}, {"Cig_Sticks", 200}, {"Cig_Pack", 20}}, "", 900);
        const QDate march{2024, 3, 15};
        sale(3001, 201, 2, 50, march);
        sale(3002, 201, 1, 50, march);
        sale(3003, 202, 1, 60, march);
        sale(3004, 201, 1, 50.25, march);
        sale(3004, 205, 1, 10, march);
        sale(3001, 206, 1, 50, march);
        sale(3001, 203, 2.5, 4, march);
        sale(3003, 204, 2, 3, march, "U");
        sale(3001, 201, 9, 50, {2024, 4, 1}); // after the period
    }

    // Ends in a slash, because callers append file names to it directly.
    QString outFolder() const { return w.root() + QStringLiteral("out/"); }
    db::Database& main() { return w.main(); }

    // Deletes the row first, so repeated calls leave one row with ID_Number 100 that holds the
    // last code. The session's specialReportingCode setting is not touched; tests that need it set
    // it themselves.
    void setCode(const QString& code)
    {
        main().execute(QStringLiteral("DELETE FROM Options_Other WHERE ID_Number = 100"));
        main().insert(QStringLiteral("Options_Other"),
                      {{QStringLiteral("ID_Number"), 100}, {QStringLiteral("Option_Value"), code}});
    }
    void customer(int number, const char* name, const char* taxNumber, const char* licence,
                  const char* status)
    {
        kx::test::addCustomer(main(), number, QString::fromLatin1(name),
                              {{QStringLiteral("C_Address"), QStringLiteral("%1 Elm St").arg(number % 100)},
                               {QStringLiteral("C_City"), QStringLiteral("Austin")},
                               {QStringLiteral("C_State"), QStringLiteral("TX")},
                               {QStringLiteral("C_Zip"), QStringLiteral("78701")},
                               {QStringLiteral("C_SalesTaxNumber"), QString::fromLatin1(taxNumber)},
                               {QStringLiteral("C_CigtLicenseNumber"), QString::fromLatin1(licence)},
                               {QStringLiteral("C_Status"), QString::fromLatin1(status)}});
    }
    // Fields not named in numbers are left out of the row: the cigar 203, for example, gets no
    // Cig_Sticks.
    void item(int number, const char* description, int category,
              std::initializer_list<std::pair<const char*, double>> numbers, const char* brand,
              int manufacturer)
    {
        db::Row more{{QStringLiteral("Sales_Category"), category},
                     {QStringLiteral("Price_Class"), 1},
                     {QStringLiteral("Brand_Family"), QString::fromLatin1(brand)},
                     {QStringLiteral("Manufacturer"), manufacturer}};
        for (const auto& [field, value] : numbers)
            more.set(QString::fromLatin1(field), value);
        kx::test::addItem(main(), number, QString::fromLatin1(description), more);
    }
    // Tests that need a posted invoice add it separately under the same number, as
    // massachusettsLines does for 8001. A line given no number gets invoice 0.
    void sale(int customerNumber, int itemNumber, double quantity, double price, const QDate& date,
              const char* delivery = "", int invoice = 0)
    {
        kx::test::addTrackedSale(main(), itemNumber, quantity, date,
                                 {{QStringLiteral("C_Number"), customerNumber},
                                  {QStringLiteral("Price"), price},
                                  {QStringLiteral("Delivery_Code"), QString::fromLatin1(delivery)},
                                  {QStringLiteral("Invoice_Number"), invoice}});
    }
    // Reads without text translation, so line ends compare as written. A file that cannot be
    // opened gives an empty array, the same result as an empty file.
    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace kx::filings::test
