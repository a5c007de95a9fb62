#include "customer_fixture.h"
#include "customers/invoice_corrections.h"
#include "customers/ui/routeSet.h"
#include "platform/interaction.h"
#include "support/builders.h"
#include "support/screenshots.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <map>

namespace kx
{
namespace
{

using namespace customers;
using db::Row;

void posted(test::TestWorld& w, int invoice, int customer, const QDate& date, const Row& more = {})
{
    w.main().insert(QStringLiteral("Invoices_Updated"),
                    test::withFields({{QStringLiteral("Invoice_Number"), invoice},
                                      {QStringLiteral("C_Number"), customer},
                                      {QStringLiteral("Invoice_Date"), date}},
                                     more));
}

long long fieldOf(test::TestWorld& w, int invoice, const char* field)
{
    return w.main()
        .scalar(QStringLiteral("SELECT %1 FROM Invoices_Updated WHERE Invoice_Number = :i")
                    .arg(QLatin1String(field)),
                {{QStringLiteral(":i"), invoice}})
        .toLongLong();
}

const QDate kFrom(2024, 1, 1), kTo(2024, 1, 31);

TEST(InvoiceCorrections, RouteFromTheFirstTruck)
{
    for (bool unassignedOnly : {false, true}) {
        test::TestWorld w;
        test::addCustomer(w.main(), 1, QStringLiteral("A"),
                          {{QStringLiteral("C_Truck"), QStringLiteral("01")}});
        test::addCustomer(w.main(), 2, QStringLiteral("B"),
                          {{QStringLiteral("C_Truck"), QStringLiteral("AB")}});
        test::addCustomer(w.main(), 3, QStringLiteral("C"),
                          {{QStringLiteral("C_Truck"), QStringLiteral(" 4 ")}});
        test::addCustomer(w.main(), 4, QStringLiteral("D"),
                          {{QStringLiteral("C_Truck"), QStringLiteral("  ")}});
        posted(w, 10, 1, kFrom, {{QStringLiteral("Route_Number"), 5}});
        posted(w, 11, 1, kTo, {{QStringLiteral("Route_Number"), 0}});
        posted(w, 12, 1, kTo.addDays(1), {{QStringLiteral("Route_Number"), 0}});
        posted(w, 13, 2, kTo, {{QStringLiteral("Route_Number"), 0}});
        HeldMessages held;
        const CorrectionResult r =
            correctPostedInvoices(w.main(), InvoiceCorrection::Route, kFrom, kTo, unassignedOnly, held);
        EXPECT_EQ(r.count, 2) << "letters and blanks skip the customer; no invoice is no matter";
        EXPECT_EQ(fieldOf(w, 10, "Route_Number"), unassignedOnly ? 5 : 1);
        EXPECT_EQ(fieldOf(w, 11, "Route_Number"), 1);
        EXPECT_EQ(fieldOf(w, 12, "Route_Number"), 0) << "after the range";
        EXPECT_EQ(fieldOf(w, 13, "Route_Number"), 0);
        EXPECT_EQ(correctionResultText(InvoiceCorrection::Route, r), QStringLiteral("Done. Customers= 2"));
    }
}

TEST(InvoiceCorrections, SalespersonOfEveryInvoiceOfTheRange)
{
    test::TestWorld w;
    test::addCustomer(w.main(), 1, QStringLiteral("A"), {{QStringLiteral("C_Salesman"), 7}});
    test::addCustomer(w.main(), 2, QStringLiteral("B"), {{QStringLiteral("C_Salesman"), QVariant()}});
    posted(w, 10, 1, kFrom, {{QStringLiteral("S_Number"), 3}});
    posted(w, 11, 2, kFrom, {{QStringLiteral("S_Number"), 3}});
    HeldMessages held;
    const auto r = correctPostedInvoices(w.main(), InvoiceCorrection::Salesperson, kFrom, kTo, false, held);
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(fieldOf(w, 10, "S_Number"), 7);
    EXPECT_EQ(fieldOf(w, 11, "S_Number"), 3) << "no salesperson: left as it was";
}

TEST(InvoiceCorrections, TaxCodesOnlyWhereThereIsNone)
{
    const struct {
        InvoiceCorrection kind;
        const char* invoiceField;
        const char* customerField;
        const char* result;
    } cases[] = {
        {InvoiceCorrection::County, "CountyTax_Code", "C_Field01",
         "COUNTY Done. Invoices= 3\r\n\r\nCustomers With No County Code=1"},
        {InvoiceCorrection::City, "CityTax_Code", "C_Field02",
         "CITY Done. Invoices= 3\r\n\r\nCustomers With No City Code=1"},
        {InvoiceCorrection::State, "SalesTax_Code", "C_SalesTaxCode",
         "STATE Done. Invoices= 3\r\n\r\nCustomers With No State Code=1"},
    };
    for (const auto& c : cases) {
        test::TestWorld w;
        const QString code = QString::fromLatin1(c.invoiceField);
        test::addCustomer(w.main(), 1, QStringLiteral("A"),
                          {{QString::fromLatin1(c.customerField), 12},
                           {QStringLiteral("taxCodeCounty"), 9},
                           {QStringLiteral("taxCodeCity"), 9}});
        test::addCustomer(w.main(), 2, QStringLiteral("B"), {{QString::fromLatin1(c.customerField), 0}});
        posted(w, 10, 1, kFrom, {{code, 0}});
        posted(w, 11, 1, kFrom, {{code, 0}});
        posted(w, 12, 1, kFrom, {{code, 4}});
        posted(w, 13, 2, kFrom, {{code, 0}});
        posted(w, 14, 55, kFrom, {{code, 0}});
        HeldMessages held;
        const auto r = correctPostedInvoices(w.main(), c.kind, kFrom, kTo, true, held);
        EXPECT_EQ(correctionResultText(c.kind, r), QString::fromLatin1(c.result));
        EXPECT_EQ(fieldOf(w, 10, c.invoiceField), 12) << c.invoiceField;
        EXPECT_EQ(fieldOf(w, 11, c.invoiceField), 12);
        EXPECT_EQ(fieldOf(w, 12, c.invoiceField), 4) << "a code already there stays";
        EXPECT_EQ(fieldOf(w, 14, c.invoiceField), 0);
        held.tell(w.ui);
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Invoice Customer 55 not found"));
        EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Missing Customer #"));
    }
}

TEST(InvoiceCorrections, AFailureChangesNothing)
{
    test::TestWorld w;
    test::addCustomer(w.main(), 1, QStringLiteral("A"), {{QStringLiteral("C_Salesman"), 7}});
    test::addCustomer(w.main(), 2, QStringLiteral("B"), {{QStringLiteral("C_Salesman"), 8}});
    posted(w, 10, 1, kFrom);
    posted(w, 11, 2, kFrom);
    test::failWrites(w.main(), QStringLiteral("Invoices_Updated"), QStringLiteral("UPDATE"),
                     QStringLiteral("NEW.C_Number = 2"));
    HeldMessages held;
    EXPECT_THROW(correctPostedInvoices(w.main(), InvoiceCorrection::Salesperson, kFrom, kTo, false, held),
                 Error);
    test::allowWrites(w.main());
    EXPECT_EQ(fieldOf(w, 10, "S_Number"), 0);
}

// More customers and invoices than one statement of the batch takes: each invoice gets its own
// customer's value, within the range and the run's condition only, and a refusal among them sets none.
TEST(InvoiceCorrections, ManyCustomersEachSetTheirOwnInvoicesOnly)
{
    constexpr int kCustomers = 1200;
    const struct {
        InvoiceCorrection kind;
        bool unassignedOnly;
        const char* field;
        long long count, withoutCode;
    } cases[] = {
        {InvoiceCorrection::Route, false, "Route_Number", kCustomers - kCustomers / 10, 0},
        {InvoiceCorrection::Route, true, "Route_Number", kCustomers - kCustomers / 10, 0},
        {InvoiceCorrection::Salesperson, false, "S_Number", kCustomers, 0},
        // the invoices of the range without a code, of customers still there
        {InvoiceCorrection::State, true, "SalesTax_Code", kCustomers, kCustomers / 10},
    };
    for (const auto& c : cases) {
        test::TestWorld w;
        std::vector<QVariantList> customers, invoices;
        // Customer n's value is n; every tenth has a truck of letters and a state code of 0; customers
        // above kCustomers are gone.
        for (int n = 1; n <= kCustomers; ++n)
            customers.push_back({n, QStringLiteral("C%1").arg(n),
                                 n % 10 == 0 ? QStringLiteral("X") : QString::number(n), n,
                                 n % 10 == 0 ? 0 : n});
        const QString field = QString::fromLatin1(c.field);
        for (int n = 1; n <= kCustomers + 50; ++n)
            for (int k = 0; k < 3; ++k) // in the range without a value, in it with one, after it
                invoices.push_back(
                    {3 * n + k, n, k == 2 ? kTo.addDays(1) : kFrom.addDays(n % 31), k == 1 ? -1 : 0});
        {
            db::Transaction t(w.main());
            w.main().insertMany(QStringLiteral("Customer"),
                                {QStringLiteral("C_Number"), QStringLiteral("C_Name"),
                                 QStringLiteral("C_Truck"), QStringLiteral("C_Salesman"),
                                 QStringLiteral("C_SalesTaxCode")},
                                customers);
            w.main().insertMany(QStringLiteral("Invoices_Updated"),
                                {QStringLiteral("Invoice_Number"), QStringLiteral("C_Number"),
                                 QStringLiteral("Invoice_Date"), field},
                                invoices);
            t.commit();
        }
        const auto values = [&] {
            std::map<int, long long> v;
            for (const Row& r : w.main().rows(
                     QStringLiteral("SELECT Invoice_Number, %1 AS V FROM Invoices_Updated").arg(field)))
                v[r.value(QStringLiteral("Invoice_Number")).toInt()] =
                    r.value(QStringLiteral("V")).toLongLong();
            return v;
        };
        const std::map<int, long long> before = values();

        test::failWrites(w.main(), QStringLiteral("Invoices_Updated"), QStringLiteral("UPDATE"),
                         QStringLiteral("NEW.C_Number = 1101"));
        HeldMessages refused;
        EXPECT_THROW(correctPostedInvoices(w.main(), c.kind, kFrom, kTo, c.unassignedOnly, refused), Error)
            << c.field;
        test::allowWrites(w.main());
        EXPECT_EQ(values(), before) << c.field;

        HeldMessages held;
        const CorrectionResult r =
            correctPostedInvoices(w.main(), c.kind, kFrom, kTo, c.unassignedOnly, held);
        EXPECT_EQ(r.count, c.count) << c.field;
        EXPECT_EQ(r.withoutCode, c.withoutCode) << c.field;
        const std::map<int, long long> after = values();
        for (const auto& [invoice, was] : before) {
            const int n = invoice / 3, k = invoice % 3;
            const bool byInvoiceCode = c.kind == InvoiceCorrection::State;
            const bool skipped = n > kCustomers || (c.kind == InvoiceCorrection::Route && n % 10 == 0);
            const bool kept = skipped || k == 2 || (k == 1 && (c.unassignedOnly || byInvoiceCode));
            const long long expected = kept ? was : byInvoiceCode && n % 10 == 0 ? 0 : n;
            ASSERT_EQ(after.at(invoice), expected) << c.field << " invoice " << invoice;
        }
    }
}

TEST(RouteSetWindow, OptionsSetTheBoxAndARunTellsItsResult)
{
    test::TestWorld w;
    test::addCustomer(w.main(), 1, QStringLiteral("A"), {{QStringLiteral("C_Field01"), 6}});
    posted(w, 10, 1, QDate(2024, 3, 5));
    routeSet window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Modify Updated Invoices From Current Customer Settings"));
    EXPECT_TRUE(window.Option2->isChecked());
    EXPECT_TRUE(window.Frame2->isHidden());
    EXPECT_EQ(window.Text1->text(), QStringLiteral("01/01/%1").arg(QDate::currentDate().year() - 1));
    window.Option1->click();
    EXPECT_FALSE(window.Frame2->isHidden());
    EXPECT_TRUE(window.Check1->isEnabled());
    EXPECT_EQ(window.Check1->text(), QStringLiteral("Set for unassigned invoices only (Route Number = 0)"));
    window.Option3->click();
    EXPECT_FALSE(window.Check1->isEnabled());
    EXPECT_TRUE(window.Check1->isChecked());
    EXPECT_EQ(window.Check1->text(), QStringLiteral("Set for unassigned invoices only (County Code = 0)"));

    window.Text1->setText(QStringLiteral("03/01/2024"));
    window.Text2->setText(QStringLiteral("03/31/2024"));
    window.Command1->click(); // unanswered: No
    EXPECT_EQ(fieldOf(w, 10, "CountyTax_Code"), 0);
    w.ui.answer(Answer::Yes);
    window.Command1->click();
    EXPECT_EQ(fieldOf(w, 10, "CountyTax_Code"), 6);
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].text, QStringLiteral("OK to set invoice history county tax code from customer ?"));
    EXPECT_EQ(shown[1].title, QStringLiteral("County Set"));
    EXPECT_EQ(shown[2].text,
              QStringLiteral("COUNTY Done. Invoices= 1\r\n\r\nCustomers With No County Code=0"));
    test::saveShot(window, QStringLiteral("routeSet"));
}

} // namespace
} // namespace kx
