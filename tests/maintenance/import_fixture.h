/*
 * Sets up the shop that the import tests share and gives them short calls to run one import and
 * look at what it did. A test places a file in the import folder, queues an answer on w.ui, calls
 * run with the text of a list entry, and then reads the tables, the message boxes, the messages
 * and the files. The hooks that run passes to runImport record what would be shown in viewed,
 * viewedText and grids, which keep growing over several runs in one test.
 */
#pragma once

#include "maintenance/import_layouts.h"
#include "db/db.h"
#include "platform/files.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace kx::maintenance
{

using test::TestWorld;

// A shop with a few customers and items, and the import folder.
class ImportTest : public ::testing::Test
{
protected:
    TestWorld w;
    ImportMessages messages;
    const QDate week{2026, 12, 19};

    void SetUp() override
    {
        // Both tables are emptied first, so tracked() starts at 0 and the stock holds just the
        // three items added below.
        db::Database& db = w.main();
        db.execute(QStringLiteral("DELETE FROM Inventory"));
        db.execute(QStringLiteral("DELETE FROM Item_Tracking"));
        for (int c : {7, 8, 999999})
            test::addCustomer(db, c, QStringLiteral("CUSTOMER %1").arg(c));
        db.execute(QStringLiteral("UPDATE Customer SET C_Terms = '100' WHERE C_Number = 8"));
        db.execute(QStringLiteral("UPDATE Customer SET C_Terms = 'AB12' WHERE C_Number = 7"));
        // The UPC is i * 10000 + 2345, so item 1 has 12345, item 2 has 22345 and item 1234 has
        // 12342345.
        for (int i : {1, 2, 1234})
            test::addItem(db, i, QStringLiteral("ITEM %1").arg(i),
                          {{QStringLiteral("Inventory_Onhand"), 30}, {QStringLiteral("Inventory_Quarterly"), 40},
                           {QStringLiteral("Upc_Number"), QStringLiteral("%1").arg(i * 10000 + 2345)}});
        QDir().mkpath(folder());
    }

    QString folder() const { return importFolder(w.dataFolder()); }
    void place(const QString& name, const QByteArray& bytes) const
    {
        files::replaceFileAsNamed(folder() + name, bytes);
    }
    bool there(const QString& name) const { return files::fileExists(folder(), name); }

    const ImportLayout& layout(const char* entry) const
    {
        for (const ImportLayout& l : importLayouts())
            if (l.entry == QLatin1String(entry)) return l;
        throw std::runtime_error(entry);
    }
    void run(const char* entry, const QString& workbook = {})
    {
        ImportRun r{*w.session, folder(), week, messages};
        r.workbook = workbook;
        r.showFile = [this](const QString& path) { viewed << path; };
        r.viewText = [this](const QString& text) { viewedText << text; };
        r.showRows = [this](const QStringList& columns, const std::vector<QVariantList>& rows) {
            // The number of boxes at this moment tells whether the rows came before the question:
            // 0 means no box had been shown yet.
            grids.push_back({static_cast<int>(w.ui.transcript().size()), columns, rows.size()});
        };
        runImport(r, layout(entry));
    }
    // The worksheets shown: how many boxes came before, the columns, the rows.
    struct Grid {
        int boxesBefore;
        QStringList columns;
        size_t rows;
    };
    std::vector<Grid> grids;
    QStringList viewed;
    QStringList viewedText;

    int tracked(const QString& where = QStringLiteral("1 = 1"))
    {
        return w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Item_Tracking WHERE ") + where).toInt();
    }
    std::pair<double, double> stock(int item)
    {
        // The item must have a row, as the result is read without a check. A null count comes back
        // as 0.
        const auto r = w.main().first(QStringLiteral("SELECT Inventory_Onhand, Inventory_Quarterly FROM Inventory "
                                                     "WHERE Item_Number = :n"),
                                      {{QStringLiteral(":n"), item}});
        return {r->value(QStringLiteral("Inventory_Onhand")).toDouble(),
                r->value(QStringLiteral("Inventory_Quarterly")).toDouble()};
    }
    QStringList shown() const
    {
        QStringList out;
        for (const auto& m : w.ui.transcript())
            out << m.title + QStringLiteral(" | ") + m.text;
        return out;
    }
};

// An Ellsgate line in its columns.
inline QByteArray ellsgate(const QString& upc, const QString& code, const QString& qty, const QString& date)
{
    // The fields are upc in columns 1 to 10, item 22 to 51, code 53 to 58, quantity 65 to 75, date
    // 76 to 83 and store 87 to 116. A longer text is not cut and would push the later fields to
    // the right.
    const QString l = upc.leftJustified(10) + QString(11, QLatin1Char(' ')) +
                      QStringLiteral("SOME ITEM").leftJustified(30) + QLatin1Char(' ') + code.leftJustified(6) +
                      QString(6, QLatin1Char(' ')) + qty.rightJustified(11) + date.leftJustified(8) +
                      QString(3, QLatin1Char(' ')) + QStringLiteral("SOME STORE").leftJustified(30);
    return l.toLatin1() + "\r\n";
}

} // namespace kx::maintenance
