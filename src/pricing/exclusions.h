#pragma once

#include "db/db.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

// The four lists that bar a sale: the states and ZIP codes an item is not sold in (or the one state it
// is sold only in), the vendors a customer may not buy from, and the states a price class is not sold
// in from a date on. Order entry reads them; these functions keep them.
namespace kx::pricing
{

// The first entry of the state lists, then the 51 states as "NAME: XX" in the order of their names.
QString selectStateEntry();
const QStringList& stateEntries();
// The two-letter code of a state entry (its last two characters).
QString stateCode(const QString& entry);

struct ItemStateRow {
    QString state;
    bool thisStateOnly = false;
};
std::vector<ItemStateRow> itemStateRows(db::Database& db, std::int32_t item);

// The outcome of adding a state to an item: the state already on file comes first, then a second
// only-state.
enum class AddItemState { Added, StateOnFile, OnlyStateOnFile };
AddItemState addItemState(db::Database& db, std::int32_t item, const QString& state, bool thisStateOnly);
void deleteItemState(db::Database& db, std::int32_t item, const QString& state);

QStringList itemZipRows(db::Database& db, std::int32_t item);
// False (and nothing written) when the item has that ZIP code already.
bool addItemZip(db::Database& db, std::int32_t item, const QString& zip);
void deleteItemZip(db::Database& db, std::int32_t item, const QString& zip);

struct VendorChoice {
    std::int32_t vendor = 0;
    QString text; // trimmed name, ": " and the number
};
// Every vendor, by name.
std::vector<VendorChoice> vendorChoices(db::Database& db);
struct VendorExclusionRow {
    std::int32_t vendor = 0;
    QString name; // empty when the vendor is gone
};
std::vector<VendorExclusionRow> vendorExclusionRows(db::Database& db, std::int32_t customer);
// False (and nothing written) when the customer has that vendor already.
bool addVendorExclusion(db::Database& db, std::int32_t customer, std::int32_t vendor);
void deleteVendorExclusion(db::Database& db, std::int32_t customer, std::int32_t vendor);

struct ClassStateRow {
    QString state;
    std::optional<QDate> startDate; // none: the row bars nothing yet
};
std::vector<ClassStateRow> classStateRows(db::Database& db, std::int32_t priceClass);
// A new row has no effective date. False (and nothing written) when the class has that state already.
bool addClassState(db::Database& db, std::int32_t priceClass, const QString& state);
// Empty text clears the date; text that is no date fails with 3421 and nothing is written.
void setClassStartDate(db::Database& db, std::int32_t priceClass, const QString& state, const QString& text);
void deleteClassState(db::Database& db, std::int32_t priceClass, const QString& state);

} // namespace kx::pricing
