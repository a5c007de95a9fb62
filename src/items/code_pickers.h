#pragma once

#include "db/db.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <vector>

namespace kx::items
{

// One entry of a code picker's list: the text shown and the value it answers with.
struct CodeChoice {
    QString text;
    QVariant value;
};

// "3: Cigarettes" for every sales category, by number; the value is the category number.
std::vector<CodeChoice> salesCategoryChoices(db::Database& main);
// "40: COLA 12OZ" for every item, by sort number; the value is the sort number.
std::vector<CodeChoice> sequenceChoices(db::Database& main);
// "All", then "code : description" for every subclass that has a code, by code.
QStringList subclassChoices(db::Database& main);
// The subclass an entry of that list stands for ("All" and the first entry: nothing).
std::optional<QString> subclassOfChoice(const QString& entry);

// ---- Code list files in the data folder

// Every field of a list file, in file order (the free-format reader: a comma outside double quotes
// splits a line, quotes are removed). A missing or unreadable file is an empty list.
QStringList codeListEntries(const QString& dataFolder, const QString& fileName);
// The QuickBooks vendor list: one vendor name a line, as QuickBooks spells it (commas and quotes are
// part of the name); blank lines give nothing. A missing or unreadable file is an empty list.
QStringList vendorListEntries(const QString& dataFolder);
// The list file of the MSA picker: "vendor_list.txt" for the vendor screen, else "ac_categories.txt".
QString msaListFile(const QString& fromWhere);
// What an MSA or NACS entry answers: its first six characters, or in vendor mode the entry trimmed.
QString codeOfEntry(const QString& entry, bool vendorMode);

// ---- Promotion definitions

struct PromotionChoice {
    std::int32_t number = 0;
    QString description;
};
// "SPRING DEAL: 000045" for every definition, by description.
QStringList promotionEntries(db::Database& main);
// The definition an entry names: the entry less its last 8 characters, and its last 6 as a number.
PromotionChoice promotionOfEntry(const QString& entry);

} // namespace kx::items
