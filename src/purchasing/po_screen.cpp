/*
 * Sets up the purchase-order screen's state, resets it between POs and checks item numbers given
 * as text. openPOScreen fills in the date, the print order and the temporary items, which clear()
 * leaves alone. Numeric text passes a numeric test and then a range test before it is turned into
 * a long.
 */
#include "purchasing/po_screen.h"

#include "platform/convert.h"
#include "platform/files.h"
#include "session/settings.h"

#include <cmath>

namespace kx::purchasing
{

int poPrintChoice(std::int32_t poPrintSort, const QString& dataFolder)
{
    // 2 to 4 stand as they are and other non-zero values, such as 1 or 7, give 1. Only 0 looks at
    // the flag files, where po_printsort3.inf wins if both exist.
    if (poPrintSort >= 2 && poPrintSort <= 4) return poPrintSort;
    if (poPrintSort != 0) return 1;
    if (files::fileExists(dataFolder, QStringLiteral("po_printsort3.inf"))) return 3;
    if (files::fileExists(dataFolder, QStringLiteral("po_printsort2.inf"))) return 2;
    return 1;
}

namespace
{
std::optional<long> digitsValue(const QString& text)
{
    if (!value::isNumeric(text)) return std::nullopt;
    const double n = *value::toNumber(text);
    if (n < 0 || n > 2147483647.0) return std::nullopt;
    return long(value::toLong(n));
}
} // namespace

TempItems parseTempItemLines(const QString& text)
{
    TempItems items{};
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        // Trimming also drops the carriage return of a Windows line end. "05123" then gives code 5
        // and item 123; a line that fails a test is skipped and the rest still count.
        const QString line = raw.trimmed();
        if (line.size() < 3 || line.size() > 8) continue;
        const auto code = digitsValue(line.left(2));
        const auto item = digitsValue(line.mid(2));
        if (!code || !item || *code < 1 || *code > 12) continue;
        items[std::size_t(*code)] = *item;
    }
    return items;
}

TempItems readTempItems(const QString& dataFolder)
{
    const auto path = files::findFile(dataFolder, QStringLiteral("tmpitems.txt"));
    if (!path) return {};
    return parseTempItemLines(files::readText(*path, dataFolder));
}

void POScreenState::clearInputArea()
{
    itemSelect = false;
    tempItemFlag = false;
    itemQuantity = 0;
}

void POScreenState::clear()
{
    recallMode = false;
    wandCreate = false;
    PO_CONFIRMATION_MODE = false;
    DirectOrder = 0;
    DirectCustomer = 0;
    currentPOType = 0;
    currentVendorBroker.clear();
    currentVendorQB.clear();
    clearInputArea();
    currentOrder = 0;
    newOrder = false;
    invoiceChanges = false;
    lock.reset();
}

POScreenState openPOScreen(const Settings& settings, const QDate& today)
{
    POScreenState s;
    s.poDate = today;
    s.printChoice = poPrintChoice(settings.poPrintSort, settings.dataFolder);
    s.tempItemNumbers = readTempItems(settings.dataFolder);
    return s;
}

} // namespace kx::purchasing

namespace kx::purchasing
{
std::optional<long> jumpItemNumber(const QString& selected)
{
    if (!value::isNumeric(selected)) return std::nullopt;
    const double n = *value::toNumber(selected);
    // The limit applies to the size alone, so a negative number passes here, unlike in
    // digitsValue.
    if (std::abs(n) > 2147483647.0) return std::nullopt;
    return long(value::toLong(n));
}

bool itemExists(db::Database& main, long item)
{
    return main
        .first(QStringLiteral("SELECT Item_Number FROM Inventory WHERE Item_Number = :i"),
               {{QStringLiteral(":i"), qlonglong(item)}})
        .has_value();
}
} // namespace kx::purchasing
