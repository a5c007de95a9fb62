#include "pricing/open_promotions.h"
#include "pricing/ui/frmSubclass.h"
#include "pricing/ui/open_promotion_windows.h"
#include "pricing/ui/pricing_windows.h"
#include "pricing/ui/promotion_windows.h"
#include "support/test_world.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <map>
#include <memory>

namespace kx::pricing
{
namespace
{

QStringList definitions(test::TestWorld& w)
{
    QStringList out;
    for (const db::Row& r : w.main().rows(QStringLiteral(
             "SELECT Promo_Number, Promo_Description FROM Promotion_Definitions ORDER BY Promo_Number")))
        out << r.value(QStringLiteral("Promo_Number")).toString() + QLatin1Char('=') +
                   r.value(QStringLiteral("Promo_Description")).toString();
    return out;
}

// ---- Promotion definitions

TEST(PromoDef, TheAddChecksTheNumberFirstAndKeepsTheBoxesOfARefusedDefinition)
{
    const struct {
        const char* number;
        const char* description;
        const char* text;
        const char* title;
    } cases[] = {
        {"   ", "", "Please enter a promotion number", "Invalid Entry"},
        {"12a", "DEAL", "Please enter a promotion number", "Invalid Entry - Non Numeric Data"},
        {"12", "  ", "Please enter a promotion description", "Invalid Entry"},
        {"55", "AGAIN", "Promotion Number Must Be Unique", "Duplicate Promotion Number"},
    };
    test::TestWorld w;
    w.main().insert(QStringLiteral("Promotion_Definitions"),
                    {{QStringLiteral("Promo_Number"), 55},
                     {QStringLiteral("Promo_Description"), QStringLiteral("HELD")}});
    PromoDef window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Item Promotion / Trade Show Definitions"));
    EXPECT_EQ(window.Text3->maxLength(), 6);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        w.ui.clear();
        window.Text3->setText(QString::fromLatin1(c.number));
        window.Text4->setText(QString::fromLatin1(c.description));
        window.Command3->click();
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].text, QString::fromLatin1(c.text));
        EXPECT_EQ(w.ui.messages()[0].title, QString::fromLatin1(c.title));
        EXPECT_EQ(window.Text3->text(), QString::fromLatin1(c.number));
        EXPECT_EQ(window.Text4->text(), QString::fromLatin1(c.description));
    }
    EXPECT_EQ(definitions(w), QStringList{QStringLiteral("55=HELD")});

    w.ui.clear();
    window.Text3->setText(QStringLiteral(" 7 "));
    window.Text4->setText(QStringLiteral(" ANNIVERSARY "));
    window.Command3->click();
    EXPECT_TRUE(w.ui.messages().empty());
    EXPECT_EQ(definitions(w), (QStringList{QStringLiteral("7=ANNIVERSARY"), QStringLiteral("55=HELD")}));
    EXPECT_TRUE(window.Text3->text().isEmpty());
    ASSERT_EQ(window.DBGrid1->rowCount(), 2);
    EXPECT_EQ(window.DBGrid1->item(0, 1)->text(), QStringLiteral("ANNIVERSARY")); // by description
}

TEST(PromoDef, AGridDescriptionIsCutTo30Characters)
{
    test::TestWorld w;
    w.main().insert(
        QStringLiteral("Promotion_Definitions"),
        {{QStringLiteral("Promo_Number"), 1}, {QStringLiteral("Promo_Description"), QStringLiteral("OLD")}});
    PromoDef window(*w.session);
    const QString thirty(30, QLatin1Char('A'));
    window.DBGrid1->item(0, 1)->setText(thirty);
    EXPECT_TRUE(w.ui.messages().empty());
    EXPECT_EQ(definitions(w), QStringList{QStringLiteral("1=") + thirty});
    window.DBGrid1->item(0, 1)->setText(thirty + QLatin1Char('B'));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Description is too long - Set to 30 characters."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Entry"));
    EXPECT_EQ(definitions(w), QStringList{QStringLiteral("1=") + thirty});
    EXPECT_EQ(window.DBGrid1->item(0, 1)->text(), thirty);
}

// ---- Price subclasses

TEST(PriceSubclasses, ANewSubclassGetsItsDefaultsAndADuplicateCodeIsRefused)
{
    test::TestWorld w;
    w.main().insert(QStringLiteral("Promotion_Definitions"),
                    {{QStringLiteral("Promo_Number"), 31},
                     {QStringLiteral("Promo_Description"), QStringLiteral("FALL")}});
    frmSubclass window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Price Subclasses"));
    window.Text3->setText(QStringLiteral(" CA "));
    window.Text4->setText(QStringLiteral(" CANDY "));
    window.Command3->click();
    window.Text3->setText(QStringLiteral("TRK"));
    window.Text4->setText(QStringLiteral("TRACKED"));
    window.Combo5->setCurrentIndex(1);
    window.Command3->click();
    EXPECT_TRUE(w.ui.messages().empty());
    EXPECT_TRUE(window.Text3->text().isEmpty());

    const auto row =
        w.main().first(QStringLiteral("SELECT * FROM Inventory_Subclass WHERE Price_Subclass = 'CA'"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(QStringLiteral("Subclass_Description")).toString(), QStringLiteral("CANDY"));
    for (const char* yes : {"off_price", "Ext_Line"})
        EXPECT_EQ(row->value(QString::fromLatin1(yes)).toInt(), -1) << yes;
    for (const char* no : {"Off_Cost", "UnlimitedFlag", "Retail1_Unlimited", "Promotion_Number", "Discount00",
                           "Discount09", "Retail2"})
        EXPECT_EQ(row->value(QString::fromLatin1(no)).toDouble(), 0) << no;
    for (const char* day : {"Cutoff_Date", "Retail1_Cutoff", "Retail2_Cutoff"})
        EXPECT_EQ(row->value(QString::fromLatin1(day)).toString().left(10),
                  QDate::currentDate().toString(Qt::ISODate))
            << day;
    EXPECT_EQ(w.main()
                  .scalar(QStringLiteral("SELECT Promotion_Number FROM Inventory_Subclass WHERE "
                                         "Price_Subclass = 'TRK'"))
                  .toInt(),
              31);

    window.Text3->setText(QStringLiteral("ca"));
    window.Text4->setText(QStringLiteral("AGAIN"));
    window.Command3->click();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Error: 3022"));
    EXPECT_EQ(window.Text3->text(), QStringLiteral("ca"));
    EXPECT_EQ(window.Text4->text(), QStringLiteral("AGAIN"));
}

TEST(PriceSubclasses, CellChecksKeepTheOldValue)
{
    test::TestWorld w;
    w.main().insert(QStringLiteral("Inventory_Subclass"),
                    {{QStringLiteral("Price_Subclass"), QStringLiteral("CA")},
                     {QStringLiteral("Subclass_Description"), QStringLiteral("CANDY")},
                     {QStringLiteral("Promotion_Number"), 4}});
    frmSubclass window(*w.session);
    QTableWidget* grid = window.DBGrid1;
    ASSERT_EQ(grid->columnCount(), 24);
    const struct {
        int column;
        QString typed;
        const char* text;
        const char* title;
        const char* kept;
    } cases[] = {
        {0, QStringLiteral("ABCD"), "Subclass Code Limit Is 3 Characters.", "Invalid Entry: 4", "CA"},
        {1, QString(31, QLatin1Char('D')), "Subclass Description Limit Is 30 Characters.",
         "Invalid Entry: 31", "CANDY"},
        {23, QStringLiteral("12X"), "Non-numeric Entry.", "Invalid Entry", "4"},
    };
    EXPECT_FALSE(grid->item(0, 23)->flags() & Qt::ItemIsEditable);
    window.mnuPE->trigger();
    EXPECT_TRUE(grid->item(0, 23)->flags() & Qt::ItemIsEditable);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        w.ui.clear();
        grid->item(0, c.column)->setText(c.typed);
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].text, QString::fromLatin1(c.text));
        EXPECT_EQ(w.ui.messages()[0].title, QString::fromLatin1(c.title));
        EXPECT_EQ(grid->item(0, c.column)->text(), QString::fromLatin1(c.kept));
    }
    w.ui.clear();
    grid->item(0, 0)->setText(QStringLiteral("CB"));
    grid->item(0, 14)->setText(QStringLiteral("0")); // "Subtract From Price" follows the new code
    EXPECT_TRUE(w.ui.messages().empty());
    EXPECT_EQ(
        w.main()
            .scalar(QStringLiteral("SELECT off_price FROM Inventory_Subclass WHERE Price_Subclass = 'CB'"))
            .toInt(),
        0);
}

TEST(PriceSubclasses, TheRetailColumnsShowOnlyWithTheOption)
{
    for (const bool extra : {false, true}) {
        test::TestWorld w;
        w.session->settings.subclassExtraColumns = extra;
        frmSubclass window(*w.session);
        int shown = 0;
        for (int c = 0; c < window.DBGrid1->columnCount(); ++c)
            shown += window.DBGrid1->isColumnHidden(c) ? 0 : 1;
        EXPECT_EQ(shown, extra ? 24 : 18);
        EXPECT_EQ(window.DBGrid1->horizontalHeaderItem(17)->text(), QStringLiteral("Retail 1"));
    }
}

// ---- Open-stock promotions

TEST(OpenStockPromotions, ANumberOnFileIsRefusedAndTheCellEmptied)
{
    test::TestWorld w;
    PromoCode1 window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Open Stock Promotion Item Setup"));
    QTableWidget* grid = window.DBGrid1;
    ASSERT_EQ(grid->rowCount(), 1);
    grid->item(0, 1)->setText(QStringLiteral("123"));
    grid->item(0, 2)->setText(QStringLiteral("OPEN STOCK COLA"));
    grid->item(1, 1)->setText(QStringLiteral("123"));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text,
              QStringLiteral("Item number already exists!\r\nPlease enter a new item number."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Duplicate Item Number"));
    EXPECT_EQ(w.ui.messages()[0].icon, Icon::Exclamation);
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_TRUE(grid->item(1, 1)->text().isEmpty());
    // The row keeps its own number when another cell of it changes.
    w.ui.clear();
    grid->item(0, 0)->setText(QStringLiteral("SODA"));
    EXPECT_TRUE(w.ui.messages().empty());
    const auto rows = openPromotionRows(w.main());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].value(QStringLiteral("Promo_Category")).toString(), QStringLiteral("SODA"));
    EXPECT_EQ(rows[0].value(QStringLiteral("Item_Number")).toInt(), 123);
    EXPECT_TRUE(rows[1].value(QStringLiteral("Item_Number")).isNull());
}

TEST(OpenStockPromotions, TwoWorkstationsAddingAtOnceEachGetTheirOwnRow)
{
    test::TestWorld w;
    std::vector<std::unique_ptr<QProcess>> procs;
    for (const char* prefix : {"A", "B"}) {
        procs.push_back(std::make_unique<QProcess>());
        procs.back()->start(test::helperProgram(),
                            {QStringLiteral("add-rows"), w.mainDbPath(), QStringLiteral("open-promotion"),
                             QStringLiteral("300"), QString::fromLatin1(prefix)});
    }
    std::map<long long, QString> given;
    for (auto& p : procs) {
        ASSERT_TRUE(p->waitForFinished(120000));
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        for (const QByteArray& l : p->readAllStandardOutput().split('\n'))
            if (!l.isEmpty()) given[l.split(' ').value(0).toLongLong()] = QString::fromLatin1(l.split(' ').value(1));
    }
    // The key returned is the row the screen goes on to fill: it must be the one this workstation added.
    ASSERT_EQ(given.size(), 600u);
    int wrong = 0;
    for (const db::Row& r : openPromotionRows(w.main()))
        if (given[r.value(QStringLiteral("OpenPromo_ID")).toLongLong()] != r.value(QStringLiteral("OpenPromotion")).toString())
            ++wrong;
    EXPECT_EQ(wrong, 0);
}

TEST(OpenStockPromotions, TheLineChoiceGivesTheNumberAndDescriptionAndNoneNothing)
{
    const std::vector<db::Row> rows{{{QStringLiteral("Item_Number"), 42},
                                     {QStringLiteral("OpenPromotion"), QStringLiteral("COLA OPEN STOCK")}}};
    OpenPromo dialog({rows});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Open Stock Promotion"));
    ASSERT_EQ(dialog.Combo2->count(), 2);
    EXPECT_EQ(dialog.Combo2->itemText(1), QStringLiteral("000042 COLA OPEN STOCK"));
    dialog.Command1->click();
    EXPECT_FALSE(dialog.result()); // "None"
    dialog.Combo2->setCurrentIndex(1);
    dialog.Command1->click();
    EXPECT_EQ(dialog.result(), (OpenPromoChoice{42, QStringLiteral("COLA OPEN STOCK")}));
    EXPECT_EQ(openPromotionChoice(QStringLiteral("000043 GONE"), rows), (OpenPromoChoice{43, QString()}));
}

TEST(PromotionWindows, TheMainMenuEntriesAreRegistered)
{
    common::WindowRegistry registry;
    registerPricingWindows(registry);
    for (const char* entry : {"mnuPromoDef", "mnuSetupSubclass", "mnuOpenPromo", "InvMaint/mnuPromo"})
        EXPECT_TRUE(registry.handler(QString::fromLatin1(entry))) << entry;
}

} // namespace
} // namespace kx::pricing
