#include "orders/item_entry.h"
#include "orders/order_context.h"
#include "pricing/exclusions.h"
#include "support/builders.h"
#include "support/test_world.h"

namespace kx::pricing
{
namespace
{

// One item of class 8 from vendor 41, and what the order screen's sale check says of it for a
// customer of a state and ZIP code on an invoice date.
struct SaleWorld {
    test::TestWorld w;
    SaleWorld()
    {
        test::addItem(w.main(), 200, QStringLiteral("CHIPS"),
                      {{QStringLiteral("Price_Class"), 8}, {QStringLiteral("Primary_Vendor"), 41},
                       {QStringLiteral("Sales_Category"), 2}});
    }
    db::Database& db() { return w.main(); }
    QString refusal(const QString& state, const QString& zip = {}, QDate invoiceDate = QDate(2026, 12, 17))
    {
        orders::OrderContext context;
        context.order.currentCustomer = 77;
        context.order.invoiceDate = invoiceDate;
        context.customerContext.row = db::Row{{QStringLiteral("C_Number"), 77},
                                              {QStringLiteral("C_State"), state},
                                              {QStringLiteral("C_Zip"), zip},
                                              {QStringLiteral("Category_Exclusion"), QString()}};
        orders::LineDraft draft;
        const auto item = orders::SaleItems(db()).byNumber(200);
        return orders::saleRefusal(db(), *item, context, false, draft).value_or(QString());
    }
};

TEST(Exclusions, TheStateListHas51StatesInTheOrderOfTheirNames)
{
    const QStringList& states = stateEntries();
    ASSERT_EQ(states.size(), 51);
    EXPECT_EQ(selectStateEntry(), QStringLiteral("Select a State"));
    EXPECT_EQ(states.front(), QStringLiteral("ALABAMA: AL"));
    EXPECT_EQ(states.back(), QStringLiteral("WYOMING: WY"));
    const int dc = static_cast<int>(states.indexOf(QStringLiteral("DISTRICT OF COLUMBIA: DC")));
    EXPECT_EQ(states.value(dc - 1), QStringLiteral("DELAWARE: DE"));
    EXPECT_EQ(states.value(dc + 1), QStringLiteral("FLORIDA: FL"));
    QStringList codes;
    for (const QString& s : states)
        codes << stateCode(s);
    EXPECT_EQ(codes.join(QLatin1Char(',')),
              QStringLiteral("AL,AK,AZ,AR,CA,CO,CT,DE,DC,FL,GA,HI,ID,IL,IN,IA,KS,KY,LA,ME,MD,MA,MI,MN,MS,MO,"
                             "MT,NE,NV,NH,NJ,NM,NY,NC,ND,OH,OK,OR,PA,RI,SC,SD,TN,TX,UT,VT,VA,WA,WV,WI,WY"));
    QStringList sorted = states;
    sorted.sort();
    EXPECT_EQ(sorted, states);
}

TEST(Exclusions, AnItemStateOnFileIsRefusedFirstThenASecondOnlyState)
{
    SaleWorld x;
    EXPECT_EQ(addItemState(x.db(), 200, QStringLiteral("NY"), true), AddItemState::Added);
    // The state on file is said even when "This State Only" is checked.
    EXPECT_EQ(addItemState(x.db(), 200, QStringLiteral("NY"), true), AddItemState::StateOnFile);
    EXPECT_EQ(addItemState(x.db(), 200, QStringLiteral("NY"), false), AddItemState::StateOnFile);
    EXPECT_EQ(addItemState(x.db(), 200, QStringLiteral("NJ"), true), AddItemState::OnlyStateOnFile);
    // Beside an only-state, a barred state is taken (it adds nothing).
    EXPECT_EQ(addItemState(x.db(), 200, QStringLiteral("CT"), false), AddItemState::Added);
    const auto rows = itemStateRows(x.db(), 200);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].state, QStringLiteral("CT"));
    EXPECT_FALSE(rows[0].thisStateOnly);
    EXPECT_EQ(rows[1].state, QStringLiteral("NY"));
    EXPECT_TRUE(rows[1].thisStateOnly);
    EXPECT_EQ(x.db().scalar(QStringLiteral("SELECT ThisStateOnly FROM Inventory_ExcludeState WHERE C_State = 'NY'"))
                  .toInt(),
              -1);
    deleteItemState(x.db(), 200, QStringLiteral("CT"));
    EXPECT_EQ(itemStateRows(x.db(), 200).size(), 1u);
}

TEST(Exclusions, ZipVendorAndClassDuplicatesAreRefusedAndDeletionsTakeOneRow)
{
    SaleWorld x;
    EXPECT_TRUE(addItemZip(x.db(), 200, QStringLiteral(" 12345 ")));
    EXPECT_FALSE(addItemZip(x.db(), 200, QStringLiteral("12345")));
    EXPECT_TRUE(addItemZip(x.db(), 200, QStringLiteral("1234")));
    EXPECT_EQ(itemZipRows(x.db(), 200), (QStringList{QStringLiteral("1234"), QStringLiteral("12345")}));
    deleteItemZip(x.db(), 200, QStringLiteral("1234"));
    EXPECT_EQ(itemZipRows(x.db(), 200), QStringList{QStringLiteral("12345")});

    x.db().execute(QStringLiteral("INSERT INTO Vendor (Primary_Vendor, V_Description) VALUES "
                                  "(41, 'SNACKS INC '), (12, 'ACME')"));
    EXPECT_TRUE(addVendorExclusion(x.db(), 77, 41));
    EXPECT_FALSE(addVendorExclusion(x.db(), 77, 41));
    EXPECT_TRUE(addVendorExclusion(x.db(), 77, 99)); // a vendor no longer on file still shows, unnamed
    const auto vendors = vendorExclusionRows(x.db(), 77);
    ASSERT_EQ(vendors.size(), 2u);
    EXPECT_EQ(vendors[0].vendor, 99);
    EXPECT_EQ(vendors[0].name, QString());
    EXPECT_EQ(vendors[1].name.trimmed(), QStringLiteral("SNACKS INC"));
    const auto choices = vendorChoices(x.db());
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].text, QStringLiteral("ACME: 12"));
    EXPECT_EQ(choices[1].text, QStringLiteral("SNACKS INC: 41"));
    deleteVendorExclusion(x.db(), 77, 99);
    EXPECT_EQ(vendorExclusionRows(x.db(), 77).size(), 1u);

    EXPECT_TRUE(addClassState(x.db(), 8, QStringLiteral("NY")));
    EXPECT_FALSE(addClassState(x.db(), 8, QStringLiteral("NY")));
    EXPECT_TRUE(addClassState(x.db(), 9, QStringLiteral("NY")));
    const auto classRows = classStateRows(x.db(), 8);
    ASSERT_EQ(classRows.size(), 1u);
    EXPECT_FALSE(classRows[0].startDate.has_value());
    EXPECT_THROW(setClassStartDate(x.db(), 8, QStringLiteral("NY"), QStringLiteral("soon")), Error);
    setClassStartDate(x.db(), 8, QStringLiteral("NY"), QStringLiteral("12/17/2026"));
    EXPECT_EQ(classStateRows(x.db(), 8)[0].startDate, QDate(2026, 12, 17));
    deleteClassState(x.db(), 8, QStringLiteral("NY"));
    EXPECT_TRUE(classStateRows(x.db(), 8).empty());
    EXPECT_EQ(classStateRows(x.db(), 9).size(), 1u);
}

TEST(Exclusions, RowsWrittenHereBarTheSaleAsTheOrderScreenChecksIt)
{
    SaleWorld x;
    const QString onlyNy = QStringLiteral("Sales of this item are only allowed in state: NY");
    ASSERT_EQ(addItemState(x.db(), 200, QStringLiteral("NY"), true), AddItemState::Added);
    EXPECT_EQ(x.refusal(QStringLiteral("NY")), QString());
    EXPECT_EQ(x.refusal(QString()), QString());
    EXPECT_EQ(x.refusal(QStringLiteral("  ")), QString());
    EXPECT_EQ(x.refusal(QStringLiteral("NJ")), onlyNy);
    deleteItemState(x.db(), 200, QStringLiteral("NY"));
    addItemState(x.db(), 200, QStringLiteral("NJ"), false);
    EXPECT_EQ(x.refusal(QStringLiteral("NJ")), QStringLiteral("Sales of this item are not allowed in state: NJ"));
    EXPECT_EQ(x.refusal(QStringLiteral("NY")), QString());
    deleteItemState(x.db(), 200, QStringLiteral("NJ"));

    addItemZip(x.db(), 200, QStringLiteral("12345"));
    addItemZip(x.db(), 200, QStringLiteral("1234"));
    const struct {
        const char* zip;
        const char* refusal;
    } zips[] = {{"12345", "12345"}, {"12345-6789", "12345"}, {"1234", "1234"}, {"12346", nullptr},
                {"1234-5", nullptr}, {"", nullptr}};
    for (const auto& z : zips)
        EXPECT_EQ(x.refusal(QStringLiteral("NY"), QString::fromLatin1(z.zip)),
                  z.refusal ? QStringLiteral("Sales of this item are not allowed in zip code: ") +
                                  QString::fromLatin1(z.refusal)
                            : QString())
            << z.zip;
    deleteItemZip(x.db(), 200, QStringLiteral("12345"));
    deleteItemZip(x.db(), 200, QStringLiteral("1234"));

    addVendorExclusion(x.db(), 77, 41);
    EXPECT_EQ(x.refusal(QString()), QStringLiteral("Sales of items from vendor 41 not authorized for this customer."));
    deleteVendorExclusion(x.db(), 77, 41);

    // A class row bars nothing until it has a date, then from that invoice date on.
    const QString classBar = QStringLiteral("Sales of items in this price class are not allowed in state: NY");
    addClassState(x.db(), 8, QStringLiteral("NY"));
    EXPECT_EQ(x.refusal(QStringLiteral("NY")), QString());
    setClassStartDate(x.db(), 8, QStringLiteral("NY"), QStringLiteral("12/17/2026"));
    EXPECT_EQ(x.refusal(QStringLiteral("NY"), {}, QDate(2026, 12, 16)), QString());
    EXPECT_EQ(x.refusal(QStringLiteral("NY"), {}, QDate(2026, 12, 17)), classBar);
    EXPECT_EQ(x.refusal(QStringLiteral("NY"), {}, QDate(2027, 1, 4)), classBar);
    EXPECT_EQ(x.refusal(QStringLiteral("NJ")), QString());
    EXPECT_EQ(x.refusal(QString()), QString());
}

} // namespace
} // namespace kx::pricing
