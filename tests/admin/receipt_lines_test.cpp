/*
 * Drives the receipt line window and the starting number prompt through their widgets, and checks
 * the functions that turn footer lines into printed text. Lines typed in the window go to the
 * database, are read back with receiptLines, and are then joined by disclaimerTexts or padded by
 * invoiceFooterLines.
 */
#include "admin/receipt_lines.h"
#include "admin/ui/receipt_lines.h"
#include "admin/ui/startNum.h"
#include "support/test_world.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace kx
{
namespace
{

// Reads column 1 and needs an item in each of its cells, since QTableWidget::item returns null for
// a cell never set.
QStringList gridTexts(QTableWidget* grid)
{
    QStringList out;
    for (int i = 0; i < grid->rowCount(); ++i)
        out << grid->item(i, 1)->text();
    return out;
}

// Text1 with Command2 adds a header line, shown in DBGrid2; Text2 with Command5 adds a footer
// line, shown in DBGrid1. Two footer lines make one disclaimer, so three lines give "AB", "C" and
// an empty third text.
TEST(ReceiptLines, FooterLinesABAndCMakeTheDisclaimerTextsInOrder)
{
    test::TestWorld w;
    admin::receipt_lines window(*w.session);
    window.Text1->setText(QStringLiteral("WELCOME"));
    window.Command2->click();
    for (const char* text : {"A", "B", "C"}) {
        window.Text2->setText(QString::fromLatin1(text));
        window.Command5->click();
        EXPECT_TRUE(window.Text2->text().isEmpty());
    }
    EXPECT_EQ(gridTexts(window.DBGrid1),
              (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(gridTexts(window.DBGrid2), QStringList{QStringLiteral("WELCOME")});
    EXPECT_TRUE(w.ui.messages().empty());

    const auto footer = admin::receiptLines(w.main(), false);
    const std::array<QString, 3> expected{QStringLiteral("AB"), QStringLiteral("C"), QString()};
    EXPECT_EQ(admin::disclaimerTexts(footer), expected);
}

TEST(ReceiptLines, OnlySixFooterLinesReachTheDisclaimersAndTheInvoiceFooterPadsToForty)
{
    std::vector<admin::ReceiptLine> footer;
    for (int i = 1; i <= 7; ++i)
        footer.push_back({i, QString::number(i)});
    footer.push_back({8, QString(45, QLatin1Char('x'))});
    footer.push_back({9, QStringLiteral("  THANK YOU ")});
    const std::array<QString, 3> expected{QStringLiteral("12"), QStringLiteral("34"), QStringLiteral("56")};
    EXPECT_EQ(admin::disclaimerTexts(footer), expected);
    // Trimmed and padded to 40; a longer text is never shortened.
    const QStringList printed = admin::invoiceFooterLines(footer);
    ASSERT_EQ(printed.size(), 9);
    EXPECT_EQ(printed[6], QStringLiteral("7").leftJustified(40));
    EXPECT_EQ(printed[7], QString(45, QLatin1Char('x')));
    EXPECT_EQ(printed[8], QStringLiteral("THANK YOU").leftJustified(40));
}

TEST(StartingItemNumber, TakesAWholeNumberAndRefusesAnythingElse)
{
    // The long number of nines is all digits but exceeds 2147483647, the largest int32, so it is
    // refused like "12a". Cancelling chooses nothing and shows no box.
    const struct {
        const char* typed;
        bool cancel;
        std::optional<std::int32_t> chosen;
        bool refused;
    } cases[] = {
        {"120000", false, 120000, false},
        {"12a", false, std::nullopt, true},
        {"99999999999", false, std::nullopt, true},
        {"500", true, std::nullopt, false},
    };
    for (const auto& c : cases) {
        test::ScriptedInteraction ui;
        admin::startNum prompt(ui, 100000);
        EXPECT_EQ(prompt.Text1->text(), QStringLiteral("100000"));
        prompt.Text1->setText(QString::fromLatin1(c.typed));
        (c.cancel ? prompt.Command2 : prompt.Command1)->click();
        EXPECT_EQ(prompt.chosen(), c.chosen) << c.typed;
        ASSERT_EQ(ui.messages().size(), c.refused ? 1u : 0u) << c.typed;
        if (c.refused) {
            EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Invalid item number"));
            EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Starting Number"));
        }
    }
}

} // namespace
} // namespace kx
