/*
 * Builds the customer, item and contract-price tables of a report test and fills them with rows.
 * createSalesTables comes first: it drops the tables it replaces, with their rows, so rows added
 * before it are lost. The row helpers then turn plain arguments into lists of column names and
 * values and pass them to overloads of the same name that take such a list. The field helper makes
 * one column definition and also serves tests that define tables of their own.
 */
#pragma once

#include "db/db.h"
#include "support/builders.h"
#include "support/pdf_text.h"
#include "support/report_lines.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>

namespace kx::test {

// A default can only be given together with a size, so a YesNo column that defaults to 0 is
// written with 0, 0: first the size, then the default. Left out, byDefault is an invalid QVariant,
// which differs from a default of 0.
inline db::FieldDef field(const QString& name, db::FieldType type, int size = 0,
                          const QVariant& byDefault = {})
{
    db::FieldDef f;
    f.name = name;
    f.type = type;
    f.size = size;
    f.defaultValue = byDefault;
    return f;
}

// The customer, item and contract-price tables that the report tests read, with just the fields the
// reports name, in place of the catalogue's.
inline void createSalesTables(db::Database& db)
{
    using db::FieldType;
    // IF EXISTS lets this run on a database that lacks either table. The drop must come before
    // createTable, which uses the same names.
    for (const char* table : {"Customer", "Cust_Authorized"})
        db.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QString::fromLatin1(table)));
    db.createTable(db::TableDef{QStringLiteral("Customer"),
                                {field(QStringLiteral("C_Number"), FieldType::Long),
                                 field(QStringLiteral("C_Name"), FieldType::Text, 50),
                                 field(QStringLiteral("C_Address"), FieldType::Text, 40),
                                 field(QStringLiteral("C_City"), FieldType::Text, 40),
                                 field(QStringLiteral("C_State"), FieldType::Text, 2),
                                 field(QStringLiteral("C_Zip"), FieldType::Text, 10),
                                 field(QStringLiteral("C_Phone"), FieldType::Text, 13),
                                 field(QStringLiteral("C_Salesman"), FieldType::Integer),
                                 field(QStringLiteral("C_Truck"), FieldType::Text, 6),
                                 field(QStringLiteral("C_Inactive"), FieldType::YesNo, 0, 0),
                                 field(QStringLiteral("Credit_Limit"), FieldType::Currency, 0, 0)},
                                {{QStringLiteral("PrimaryKey"), {QStringLiteral("C_Number")}, true, true}}});
    // The catalogue's item table holds only some of the fields the reports name.
    db.execute(QStringLiteral("DROP TABLE IF EXISTS Inventory"));
    // Pricebook_Include defaults to -1, the yes value of these columns, while I_Inactive defaults
    // to 0. The addItem below never names Pricebook_Include.
    db.createTable(
        db::TableDef{QStringLiteral("Inventory"),
                     {field(QStringLiteral("Item_Number"), FieldType::Long),
                      field(QStringLiteral("Description"), FieldType::Text, 50),
                      field(QStringLiteral("Sequence"), FieldType::Long),
                      field(QStringLiteral("Primary_Vendor"), FieldType::Long),
                      field(QStringLiteral("Sales_Category"), FieldType::Integer),
                      field(QStringLiteral("Price_Class"), FieldType::Integer),
                      field(QStringLiteral("I_Inactive"), FieldType::YesNo, 0, 0),
                      field(QStringLiteral("Pricebook_Include"), FieldType::YesNo, 0, -1)},
                     {{QStringLiteral("PrimaryKey"), {QStringLiteral("Item_Number")}, true, true}}});
    // With no index here, one customer and item pair can stand in several rows.
    db.createTable(db::TableDef{QStringLiteral("Cust_Authorized"),
                                {field(QStringLiteral("C_Number"), FieldType::Long),
                                 field(QStringLiteral("Item_Number"), FieldType::Long),
                                 field(QStringLiteral("Item_Price"), FieldType::Currency)},
                                {}});
}

// Address and truck are derived: number 12 with salesman 7 gives "12 Main St" and truck "R7". A
// test that looks for these texts in a report depends on both patterns.
inline void addCustomer(db::Database& db, int number, const QString& name, int salesman,
                        bool inactive = false, double creditLimit = 0,
                        const QString& city = QStringLiteral("Albany"))
{
    // The braced list cannot convert to the int salesman, so this call picks the overload that
    // takes column values and does not call itself.
    addCustomer(db, number, name,
                {{QStringLiteral("C_Address"), QStringLiteral("%1 Main St").arg(number)},
                 {QStringLiteral("C_City"), city},
                 {QStringLiteral("C_State"), QStringLiteral("NY")},
                 {QStringLiteral("C_Zip"), QStringLiteral("12207")},
                 {QStringLiteral("C_Salesman"), salesman},
                 {QStringLiteral("C_Truck"), QStringLiteral("R%1").arg(salesman)},
                 {QStringLiteral("C_Inactive"), inactive ? -1 : 0},
                 {QStringLiteral("Credit_Limit"), creditLimit}});
}

// Number, sequence, vendor, category and price class are all int, so two swapped arguments still
// compile and only show up as wrong report rows.
inline void addItem(db::Database& db, int number, const QString& description, int sequence, int vendor,
                    int category, int priceClass, bool inactive = false)
{
    addItem(db, number, description,
            {{QStringLiteral("Sequence"), sequence},
             {QStringLiteral("Primary_Vendor"), vendor},
             {QStringLiteral("Sales_Category"), category},
             {QStringLiteral("Price_Class"), priceClass},
             {QStringLiteral("I_Inactive"), inactive ? -1 : 0}});
}

} // namespace kx::test
