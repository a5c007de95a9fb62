#include "pricing/exclusions.h"

#include "platform/convert.h"
#include "platform/error.h"

namespace kx::pricing
{

namespace
{
QVariant yes(bool on)
{
    return on ? -1 : 0;
}
} // namespace

QString selectStateEntry()
{
    return QStringLiteral("Select a State");
}

const QStringList& stateEntries()
{
    static const QStringList entries = [] {
        static const char* const states[][2] = {
            {"ALABAMA", "AL"},        {"ALASKA", "AK"},         {"ARIZONA", "AZ"},
            {"ARKANSAS", "AR"},       {"CALIFORNIA", "CA"},     {"COLORADO", "CO"},
            {"CONNECTICUT", "CT"},    {"DELAWARE", "DE"},       {"DISTRICT OF COLUMBIA", "DC"},
            {"FLORIDA", "FL"},        {"GEORGIA", "GA"},        {"HAWAII", "HI"},
            {"IDAHO", "ID"},          {"ILLINOIS", "IL"},       {"INDIANA", "IN"},
            {"IOWA", "IA"},           {"KANSAS", "KS"},         {"KENTUCKY", "KY"},
            {"LOUISIANA", "LA"},      {"MAINE", "ME"},          {"MARYLAND", "MD"},
            {"MASSACHUSETTS", "MA"},  {"MICHIGAN", "MI"},       {"MINNESOTA", "MN"},
            {"MISSISSIPPI", "MS"},    {"MISSOURI", "MO"},       {"MONTANA", "MT"},
            {"NEBRASKA", "NE"},       {"NEVADA", "NV"},         {"NEW HAMPSHIRE", "NH"},
            {"NEW JERSEY", "NJ"},     {"NEW MEXICO", "NM"},     {"NEW YORK", "NY"},
            {"NORTH CAROLINA", "NC"}, {"NORTH DAKOTA", "ND"},   {"OHIO", "OH"},
            {"OKLAHOMA", "OK"},       {"OREGON", "OR"},         {"PENNSYLVANIA", "PA"},
            {"RHODE ISLAND", "RI"},   {"SOUTH CAROLINA", "SC"}, {"SOUTH DAKOTA", "SD"},
            {"TENNESSEE", "TN"},      {"TEXAS", "TX"},          {"UTAH", "UT"},
            {"VERMONT", "VT"},        {"VIRGINIA", "VA"},       {"WASHINGTON", "WA"},
            {"WEST VIRGINIA", "WV"},  {"WISCONSIN", "WI"},      {"WYOMING", "WY"}};
        QStringList list;
        for (const auto& s : states)
            list << QString::fromLatin1(s[0]) + QStringLiteral(": ") + QString::fromLatin1(s[1]);
        return list;
    }();
    return entries;
}

QString stateCode(const QString& entry)
{
    return entry.right(2);
}

std::vector<ItemStateRow> itemStateRows(db::Database& db, std::int32_t item)
{
    std::vector<ItemStateRow> out;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT C_State, ThisStateOnly FROM Inventory_ExcludeState "
                                "WHERE Item_Number = :i ORDER BY C_State"),
                 {{QStringLiteral(":i"), item}}))
        out.push_back({r.value(QStringLiteral("C_State")).toString().trimmed(),
                       value::toLong(r.value(QStringLiteral("ThisStateOnly")), 0) != 0});
    return out;
}

AddItemState addItemState(db::Database& db, std::int32_t item, const QString& state, bool thisStateOnly)
{
    // The rows as they are now: another workstation may have added one since the list was shown.
    bool stateOnFile = false, onlyOnFile = false;
    for (const ItemStateRow& r : itemStateRows(db, item)) {
        stateOnFile = stateOnFile || r.state.compare(state, Qt::CaseInsensitive) == 0;
        onlyOnFile = onlyOnFile || r.thisStateOnly;
    }
    if (stateOnFile) return AddItemState::StateOnFile;
    if (onlyOnFile && thisStateOnly) return AddItemState::OnlyStateOnFile;
    db.execute(QStringLiteral("INSERT INTO Inventory_ExcludeState (Item_Number, C_State, ThisStateOnly) "
                              "VALUES (:i, :s, :o)"),
               {{QStringLiteral(":i"), item},
                {QStringLiteral(":s"), state},
                {QStringLiteral(":o"), yes(thisStateOnly)}});
    return AddItemState::Added;
}

void deleteItemState(db::Database& db, std::int32_t item, const QString& state)
{
    db.execute(QStringLiteral("DELETE FROM Inventory_ExcludeState WHERE Item_Number = :i AND C_State = :s"),
               {{QStringLiteral(":i"), item}, {QStringLiteral(":s"), state}});
}

QStringList itemZipRows(db::Database& db, std::int32_t item)
{
    QStringList out;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT C_Zip FROM Inventory_ExcludeZip WHERE Item_Number = :i "
                                "ORDER BY C_Zip"),
                 {{QStringLiteral(":i"), item}}))
        out << r.value(QStringLiteral("C_Zip")).toString();
    return out;
}

bool addItemZip(db::Database& db, std::int32_t item, const QString& zip)
{
    const db::Params key{{QStringLiteral(":i"), item}, {QStringLiteral(":z"), zip.trimmed()}};
    if (db.first(QStringLiteral(
                     "SELECT Item_Number FROM Inventory_ExcludeZip WHERE Item_Number = :i AND C_Zip = :z"),
                 key))
        return false;
    db.execute(QStringLiteral("INSERT INTO Inventory_ExcludeZip (Item_Number, C_Zip) VALUES (:i, :z)"), key);
    return true;
}

void deleteItemZip(db::Database& db, std::int32_t item, const QString& zip)
{
    db.execute(QStringLiteral("DELETE FROM Inventory_ExcludeZip WHERE Item_Number = :i AND C_Zip = :z"),
               {{QStringLiteral(":i"), item}, {QStringLiteral(":z"), zip}});
}

std::vector<VendorChoice> vendorChoices(db::Database& db)
{
    std::vector<VendorChoice> out;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Primary_Vendor, V_Description FROM Vendor "
                                                   "ORDER BY V_Description, Primary_Vendor"))) {
        const std::int32_t vendor = value::toLong(r.value(QStringLiteral("Primary_Vendor")), 0);
        out.push_back({vendor, r.value(QStringLiteral("V_Description")).toString().trimmed() +
                                   QStringLiteral(": ") + QString::number(vendor)});
    }
    return out;
}

std::vector<VendorExclusionRow> vendorExclusionRows(db::Database& db, std::int32_t customer)
{
    std::vector<VendorExclusionRow> out;
    for (const db::Row& r : db.rows(
             QStringLiteral("SELECT x.Primary_Vendor, v.V_Description FROM Cust_vendorExclusions x "
                            "LEFT JOIN Vendor v ON v.Primary_Vendor = x.Primary_Vendor "
                            "WHERE x.C_Number = :c ORDER BY COALESCE(v.V_Description, ''), x.Primary_Vendor"),
             {{QStringLiteral(":c"), customer}}))
        out.push_back({value::toLong(r.value(QStringLiteral("Primary_Vendor")), 0),
                       r.value(QStringLiteral("V_Description")).toString()});
    return out;
}

bool addVendorExclusion(db::Database& db, std::int32_t customer, std::int32_t vendor)
{
    const db::Params key{{QStringLiteral(":c"), customer}, {QStringLiteral(":v"), vendor}};
    if (db.first(QStringLiteral("SELECT C_Number FROM Cust_vendorExclusions WHERE C_Number = :c "
                                "AND Primary_Vendor = :v"),
                 key))
        return false;
    db.execute(QStringLiteral("INSERT INTO Cust_vendorExclusions (C_Number, Primary_Vendor) VALUES (:c, :v)"),
               key);
    return true;
}

void deleteVendorExclusion(db::Database& db, std::int32_t customer, std::int32_t vendor)
{
    db.execute(
        QStringLiteral("DELETE FROM Cust_vendorExclusions WHERE C_Number = :c AND Primary_Vendor = :v"),
        {{QStringLiteral(":c"), customer}, {QStringLiteral(":v"), vendor}});
}

std::vector<ClassStateRow> classStateRows(db::Database& db, std::int32_t priceClass)
{
    std::vector<ClassStateRow> out;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT C_State, StartDate FROM Price_Classes_ExcludeState "
                                "WHERE Price_Class = :p ORDER BY C_State"),
                 {{QStringLiteral(":p"), priceClass}})) {
        const QVariant start = r.value(QStringLiteral("StartDate"));
        out.push_back({r.value(QStringLiteral("C_State")).toString().trimmed(),
                       start.isNull() ? std::nullopt : value::toDate(start)});
    }
    return out;
}

bool addClassState(db::Database& db, std::int32_t priceClass, const QString& state)
{
    const db::Params key{{QStringLiteral(":p"), priceClass}, {QStringLiteral(":s"), state}};
    if (db.first(QStringLiteral("SELECT Price_Class FROM Price_Classes_ExcludeState WHERE Price_Class = :p "
                                "AND C_State = :s"),
                 key))
        return false;
    db.execute(
        QStringLiteral("INSERT INTO Price_Classes_ExcludeState (Price_Class, C_State) VALUES (:p, :s)"), key);
    return true;
}

void setClassStartDate(db::Database& db, std::int32_t priceClass, const QString& state, const QString& text)
{
    QVariant start;
    if (!text.trimmed().isEmpty()) {
        const auto date = value::toDate(text.trimmed());
        if (!date) throw Error(3421, QStringLiteral("Data type conversion error."));
        start = date->toString(Qt::ISODate);
    }
    db.execute(
        QStringLiteral("UPDATE Price_Classes_ExcludeState SET StartDate = :d WHERE Price_Class = :p "
                       "AND C_State = :s"),
        {{QStringLiteral(":d"), start}, {QStringLiteral(":p"), priceClass}, {QStringLiteral(":s"), state}});
}

void deleteClassState(db::Database& db, std::int32_t priceClass, const QString& state)
{
    db.execute(
        QStringLiteral("DELETE FROM Price_Classes_ExcludeState WHERE Price_Class = :p AND C_State = :s"),
        {{QStringLiteral(":p"), priceClass}, {QStringLiteral(":s"), state}});
}

} // namespace kx::pricing
