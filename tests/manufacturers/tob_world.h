/*
 * Builds a data folder holding one distributor and lets tests add items, sales, deals, promotions
 * and customers in a line each. The builders write straight to the main database, and extract then
 * fills the work tables from it, so rows have to be added first. Defaults are tied to kWeekEnd: a
 * sale without a date falls on that day, and a request without dates covers the week ending then,
 * so the two meet without further setup.
 */
#pragma once

#include "manufacturers/extraction.h"
#include "db/db.h"
#include "platform/files.h"
#include "session/session.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QDate>

namespace kx::manufacturers::test
{

// The week the tests report: Sunday 01/25/2026 to Saturday 01/31/2026.
inline const QDate kWeekEnd{2026, 1, 31};

// Columns as the layout counts them, from 1.
inline QString columns(const QString& record, int first, int last)
{
    // QString::mid counts from 0 and takes a length, so columns 5 to 8 become mid(4, 4). A record
    // that ends early gives a shorter or empty string, not an error.
    return record.mid(first - 1, last - first + 1);
}

// A data folder with the distributor, and short builders for the tobacco items, the week's sales,
// deals and promotions.
struct TobWorld {
    kx::test::TestWorld w;
    // Advanced by sale, so that sales in one world do not share an invoice number unless a test
    // sets one.
    int nextInvoice = 5001;

    TobWorld()
    {
        // The zip carries a dash and the phone has punctuation while the fax is bare digits, so
        // both styles pass through the code under test.
        w.setOnlyRow(QStringLiteral("Distributor"),
                     {{QStringLiteral("PM_ID"), QStringLiteral("D1234")},
                      {QStringLiteral("D_Name"), QStringLiteral("Harbor Wholesale")},
                      {QStringLiteral("D_Addr1"), QStringLiteral("12 Dock Road")},
                      {QStringLiteral("D_Addr2"), QStringLiteral("Unit 4")},
                      {QStringLiteral("D_City"), QStringLiteral("Albany")},
                      {QStringLiteral("D_State"), QStringLiteral("NY")},
                      {QStringLiteral("D_Zip"), QStringLiteral("12205-1234")},
                      {QStringLiteral("D_Lcontact"), QStringLiteral("Moreau")},
                      {QStringLiteral("D_Fcontact"), QStringLiteral("Ann")},
                      {QStringLiteral("D_Phone"), QStringLiteral("(518) 555-0142")},
                      {QStringLiteral("D_Fax"), QStringLiteral("5185550143")}});
    }
    db::Database& db() { return w.main(); }
    // A written file's lines.
    static QStringList lines(const QString& path)
    {
        QStringList out = files::readTextAsNamed(path).split(QStringLiteral("\r\n"));
        // Text that ends in a line break splits into one extra empty piece: "A\r\nB\r\n" gives A,
        // B and an empty string. Only that one is removed, so blank lines before it still count,
        // and an empty file gives an empty list.
        if (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
        return out;
    }
    // Returned by reference, so a test changes the session's own settings.
    Settings& settings() { return w.session->settings; }

    // A tobacco item of the project, sold by the pack of `pack`, with nothing in stock unless `more` says.
    void item(int number, const char* description, const char* project, const db::Row& more = {})
    {
        // Fields in `more` win over these defaults: passing Inventory_Onhand 10 replaces the 0 set
        // here.
        kx::test::addItem(
            db(), number, QString::fromLatin1(description),
            kx::test::withFields({{QStringLiteral("Project_Identifier"), QString::fromLatin1(project)},
                                  {QStringLiteral("Pack"), 1},
                                  {QStringLiteral("Cig_Promo_Code"), 0},
                                  {QStringLiteral("Inventory_Onhand"), 0}},
                                 more));
    }
    // A posted line of its own invoice.
    void sale(int customer, int item, double quantity, double price, const db::Row& more = {},
              const QDate& date = kWeekEnd)
    {
        // The first sale gets invoice 5001 and the next 5002. The counter moves on even when
        // `more` supplies its own Invoice_Number.
        kx::test::addTrackedSale(db(), item, quantity, date,
                                 kx::test::withFields({{QStringLiteral("C_Number"), customer},
                                                       {QStringLiteral("Price"), price},
                                                       {QStringLiteral("Invoice_Number"), nextInvoice++}},
                                                      more));
    }
    void component(int deal, int component, double quantity)
    {
        db().insert(QStringLiteral("Inventory_Components"), {{QStringLiteral("Item_Number"), deal},
                                                             {QStringLiteral("Component_Number"), component},
                                                             {QStringLiteral("Quantity"), quantity}});
    }
    void promotion(int item, const char* text, const db::Row& more = {})
    {
        db().insert(QStringLiteral("Inventory_Promotion"),
                    kx::test::withFields({{QStringLiteral("Item_Number"), item},
                                          {QStringLiteral("Promotion"), QString::fromLatin1(text)}},
                                         more));
    }
    void customer(int number, const char* name, const db::Row& more = {})
    {
        kx::test::addCustomer(db(), number, QString::fromLatin1(name), more);
    }

    ExtractionResult extract(ExtractionRequest r = {}, const ExtractionChoices& choices = ExtractionChoices::tob())
    {
        // The end is filled in before the start because the start is derived from it. The request
        // is a copy, so the caller's own dates stay unset.
        if (!r.endDate.isValid()) r.endDate = kWeekEnd;
        if (!r.startDate.isValid()) r.startDate = weekStart(r.endDate);
        return fillWorkTables(db(), choices, r, {});
    }
    // The manufacturer file window's run for the program code.
    ExtractionResult extractFor(const char* code, ExtractionRequest r = {})
    {
        // Missing dates are filled in by extract, so the two runs differ only in their choices.
        return extract(r, ExtractionChoices::tracking(QString::fromLatin1(code)));
    }
};

} // namespace kx::manufacturers::test
