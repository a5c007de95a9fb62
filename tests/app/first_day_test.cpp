#include "admin/admin_data.h"
#include "admin/option_editor.h"
#include "admin/ui/Distrib.h"
#include "admin/ui/frmOptions.h"
#include "admin/ui/signon.h"
#include "app/counter_check.h"
#include "app/menu_state.h"
#include "app/ui/MainMenu.h"
#include "customers/ui/CustMain.h"
#include "common/copy_targets.h"
#include "common/counters.h"
#include "common/summaries.h"
#include "db/db.h"
#include "customers/ui/frmCustAdd.h"
#include "items/ui/InvMaint.h"
#include "items/ui/ItemAdd.h"
#include "maintenance/ui/Clear.h"
#include "orders/ui/OrderLookup.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "platform/files.h"
#include "platform/report_fixture.h"
#include "posting/ui/UpdateChoose.h"
#include "pricing/ui/classification_windows.h"
#include "support/test_world.h"

#include <QAction>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <sys/stat.h>

namespace kx
{
namespace
{

void shoot(QWidget& window, const char* name)
{
    const QString dir = qEnvironmentVariable("KX_SCREENSHOTS");
    if (dir.isEmpty()) return;
    window.show();
    window.grab().save(dir + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png"));
}

int count(test::TestWorld& w, const char* sql)
{
    return w.main().scalar(QString::fromLatin1(sql)).toInt();
}

// Runs `body` on the next window the main menu opens, which must be a T.
template <class T> void onWindow(test::TestWorld& w, bool& opened, std::function<void(T&)> body)
{
    w.ui.onDialog([&opened, body](QObject& d) {
        auto* window = dynamic_cast<T*>(&d);
        EXPECT_NE(window, nullptr) << d.objectName().toStdString();
        if (!window) return 0;
        opened = true;
        body(*window);
        return 0;
    });
}

// A new site's first day as the installation guide tells it, through the main menu on a fresh data
// folder: distributor, invoice name, a customer, an item, an order invoiced and printed, the daily update.
void runFirstDay(test::TestWorld& w)
{
    w.printers.setSpoolFolder(w.root() + QStringLiteral("spool"));
    // As a new data folder does, it asks who signs on: ADMIN with the password kestrix-init printed.
    w.main().execute(QStringLiteral("UPDATE Settings SET security_on = -1"));
    w.session->closeMainDb();
    bool askedToSignOn = false;
    const auto signOnAsAdmin = [&] {
        w.ui.onDialog([&](QObject& d) {
            auto* window = dynamic_cast<admin::signon*>(&d);
            EXPECT_NE(window, nullptr) << d.objectName().toStdString();
            if (!window) return 0;
            askedToSignOn = true;
            QTest::keyClicks(window->Text2, QStringLiteral("admin"));
            QTest::keyClicks(window->Text1, admin::firstAdministratorPassword());
            QTest::mouseClick(window->Command1, Qt::LeftButton);
            return 1;
        });
    };
    signOnAsAdmin();
    auto menu = std::make_unique<app::MainMenu>(*w.session, w.root());
    menu->show();
    shoot(*menu, "FirstDay-1-MainMenu");
    EXPECT_TRUE(askedToSignOn);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Sign-on Complete"));
    EXPECT_EQ(w.session->settings.signedOnSecurityLevel, 999);
    w.ui.clear();

    // Edit > "&Distributor Information".
    bool opened = false;
    onWindow<admin::Distrib>(w, opened, [](admin::Distrib& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Distributor Information"));
        d.D_NAME->clear();
        QTest::keyClicks(d.D_NAME, QStringLiteral("Harbor Wholesale"));
        shoot(d, "FirstDay-2-Distrib");
        QTest::mouseClick(d.Command1, Qt::LeftButton);
    });
    QAction* dist = menu->entry(QStringLiteral("mnuSetupDist"));
    EXPECT_EQ(dist->text(), QStringLiteral("&Distributor Information"));
    dist->trigger();
    ASSERT_TRUE(opened);
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT D_Name FROM Distributor")).toString(),
              QStringLiteral("Harbor Wholesale"));

    // Edit > "&Options": "Invoice Name:", then the program starts again to read it.
    opened = false;
    onWindow<admin::frmOptions>(w, opened, [](admin::frmOptions& o) {
        EXPECT_EQ(o.windowTitle(), QStringLiteral("Options"));
        o.Text6->clear();
        QTest::keyClicks(o.Text6, QStringLiteral("INVOICE"));
        shoot(o, "FirstDay-3-Options");
        QTest::mouseClick(o.Command1, Qt::LeftButton);
    });
    w.ui.clear();
    menu->entry(QStringLiteral("mnuSetupOptions"))->trigger();
    ASSERT_TRUE(opened);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text,
              QStringLiteral("You must exit and restart the application for changes to take effect."));
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT Invoice_FileName FROM Settings")).toString(),
              QStringLiteral("INVOICE"));
    menu.reset();
    w.restart();
    signOnAsAdmin();
    w.ui.answer(Answer::Ok); // "Sign-on Complete"
    menu = std::make_unique<app::MainMenu>(*w.session, w.root());
    menu->show();
    EXPECT_EQ(menu->Label6->text(), QStringLiteral("Harbor Wholesale"));

    // Edit > "Sales &Categories": the twelve categories come with the data folder; category 2 is named.
    EXPECT_TRUE(menu->entry(QStringLiteral("mnuMainSalesp"))->isEnabled());
    EXPECT_EQ(count(w, "SELECT COUNT(*) FROM Sales_Categories"), 12);
    opened = false;
    onWindow<pricing::SalesCat>(w, opened, [](pricing::SalesCat& c) {
        shoot(c, "FirstDay-4-SalesCategories");
        c.DBGrid1->item(1, 1)->setText(QStringLiteral("GROCERY"));
    });
    menu->entry(QStringLiteral("mnuSetupSales"))->trigger();
    ASSERT_TRUE(opened);
    EXPECT_EQ(
        w.main()
            .scalar(QStringLiteral("SELECT Category_Desc FROM Sales_Categories WHERE Sales_Category = 2"))
            .toString(),
        QStringLiteral("GROCERY"));
    EXPECT_EQ(count(w, "SELECT COUNT(*) FROM TaxRates"), 51);

    // "&Customers": Edit > "&Add New Customer" (F2), the new customer filled in and stored on leaving.
    opened = false;
    onWindow<customers::CustMain>(w, opened, [&w](customers::CustMain& c) {
        w.ui.onDialog([](QObject& d) {
            auto& add = dynamic_cast<customers::frmCustAdd&>(d);
            shoot(add, "FirstDay-6-CustomerAdd");
            add.Combo1->setEditText(QStringLiteral("100"));
            QTest::mouseClick(add.Command1, Qt::LeftButton);
            return 1;
        });
        EXPECT_EQ(c.mnuAdd->shortcut(), QKeySequence(Qt::Key_F2));
        c.mnuAdd->trigger();
        EXPECT_EQ(c.C_Number->text(), QStringLiteral("100"));
        c.C_NAME->setText(QStringLiteral("Corner Market"));
        shoot(c, "FirstDay-6-Customers");
        c.mnuFileExit->trigger();
    });
    QTest::mouseClick(menu->Command1, Qt::LeftButton);
    ASSERT_TRUE(opened);
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT C_Name FROM Customer WHERE C_Number = 100")).toString(),
              QStringLiteral("Corner Market"));

    // "&Items": "Add New &Item" (F2), the description and sales category, the price on the pricing page.
    opened = false;
    onWindow<items::InvMaint>(w, opened, [&w](items::InvMaint& i) {
        w.ui.onDialog([](QObject& d) {
            auto& add = dynamic_cast<items::ItemAdd&>(d);
            shoot(add, "FirstDay-7-ItemAdd");
            add.cboAddItem->setEditText(QStringLiteral("200"));
            add.cmdOK->click();
            return add.result();
        });
        EXPECT_EQ(i.mnuAddItem->shortcut(), QKeySequence(Qt::Key_F2));
        i.mnuAddItem->trigger();
        EXPECT_EQ(i.currentItem(), 200);
        i.box(QStringLiteral("Description"))->setText(QStringLiteral("COLA 12OZ"));
        ASSERT_EQ(i.cboCategory->count(), 12);
        EXPECT_EQ(i.cboCategory->itemText(1), QStringLiteral("2: GROCERY"));
        i.cboCategory->setCurrentIndex(1);
        emit i.cboCategory->activated(1);
        i.SSTab1->setCurrentIndex(1);
        i.box(QStringLiteral("Price1"))->setText(QStringLiteral("5.00"));
        shoot(i, "FirstDay-7-ItemPricing");
        i.cmdMainMenu->click();
    });
    QTest::mouseClick(menu->Command2, Qt::LeftButton);
    ASSERT_TRUE(opened);
    const auto item = w.main().first(QStringLiteral("SELECT * FROM Inventory WHERE Item_Number = 200"));
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->value(QStringLiteral("Sales_Category")).toInt(), 2);
    EXPECT_DOUBLE_EQ(item->value(QStringLiteral("Price1")).toDouble(), 5.00);

    // "&Order Entry": F2 and the customer from the list, the item and its quantity, F8.
    opened = false;
    onWindow<orderscreen::frmOrderEntry>(w, opened, [&w](orderscreen::frmOrderEntry& o) {
        o.show();
        w.ui.onDialog([](QObject& d) {
            auto& lookup = dynamic_cast<orders::OrderLookup&>(d);
            shoot(lookup, "FirstDay-8-NewOrder");
            EXPECT_TRUE(lookup.aLookup);
            lookup.DBList1->setCurrentRow(0);
            lookup.Command1->click();
            return lookup.result();
        });
        QAction* newOrder = o.entry(QStringLiteral("mnuNew"));
        EXPECT_EQ(newOrder->shortcut(), QKeySequence(Qt::Key_F2));
        newOrder->trigger();
        ASSERT_EQ(o.context().order.currentCustomer, 100);
        QTest::keyClicks(o.controls().OInput, QStringLiteral("200"));
        QTest::keyClick(o.controls().OInput, Qt::Key_Return);
        QTest::keyClicks(o.controls().OInputQ, QStringLiteral("3"));
        QTest::keyClick(o.controls().OInputQ, Qt::Key_Return);
        shoot(o, "FirstDay-8-OrderEntry");
        QAction* invoice = o.entry(QStringLiteral("mnuInvoice"));
        EXPECT_EQ(invoice->shortcut(), QKeySequence(Qt::Key_F8));
        ASSERT_TRUE(invoice->isEnabled());
        invoice->trigger();
        EXPECT_EQ(o.context().order.currentOrder, 0);
        o.entry(QStringLiteral("mnuFileExit"))->trigger();
    });
    QTest::mouseClick(menu->Command4, Qt::LeftButton);
    ASSERT_TRUE(opened);
    const auto invoice = w.main().first(QStringLiteral("SELECT * FROM Invoices"));
    ASSERT_TRUE(invoice.has_value());
    EXPECT_DOUBLE_EQ(invoice->value(QStringLiteral("Invoice_Total")).toDouble(), 15.00);
    ASSERT_EQ(w.printers.jobs().size(), 1u);
    const QString printed = test::pdfText(w.printers.jobs()[0].spoolFile);
    for (const char* shown : {"Harbor Wholesale", "Corner Market", "COLA 12OZ", "15.00"})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(shown))) << shown << "\n" << printed.toStdString();

    // "C&learing/Update": the daily update through today's cut-off.
    opened = false;
    onWindow<maintenance::Clear>(w, opened, [&w](maintenance::Clear& c) {
        shoot(c, "FirstDay-9-Clearing");
        w.ui.onDialog([&w](QObject& d) {
            auto& update = dynamic_cast<posting::UpdateChoose&>(d);
            EXPECT_EQ(update.Text3->text(), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
            shoot(update, "FirstDay-9-DailyUpdate");
            w.ui.answer(Answer::Yes);
            QTest::mouseClick(update.Command1, Qt::LeftButton);
            EXPECT_EQ(update.Command2->text(), QStringLiteral("EXIT"));
            return 0;
        });
        QTest::mouseClick(c.findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    });
    QTest::mouseClick(menu->Command9, Qt::LeftButton);
    ASSERT_TRUE(opened);
    EXPECT_EQ(count(w, "SELECT COUNT(*) FROM Invoices_Updated"), 1);
    EXPECT_EQ(count(w, "SELECT COUNT(*) FROM Invoices"), 0);
    EXPECT_EQ(count(w, "SELECT COUNT(*) FROM Order_Header"), 0);
    ASSERT_EQ(w.printers.jobs().size(), 2u); // the update's summary
}

TEST(FirstDay, FromAFreshDataFolderToThePrintedInvoiceAndTheDailyUpdate)
{
    test::TestWorld w;
    runFirstDay(w);
}

// The modes of everything under a folder that are not the program's group's own: folders 0770, files
// 0660; links and the names in `skip` are passed over. One "path mode" line each.
QStringList modesNotForTheGroup(const QString& folder, const QStringList& skip)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const auto check = [&](const QString& path) {
        struct stat st {
        };
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || S_ISLNK(st.st_mode)) return;
        const unsigned mode = st.st_mode & 07777;
        if (mode != (S_ISDIR(st.st_mode) ? 0770u : 0660u))
            out << QStringLiteral("%1 %2").arg(path.mid(folder.size())).arg(mode, 4, 8, QLatin1Char('0'));
    };
    check(folder);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!skip.contains(path.mid(folder.size()))) check(path);
    }
    return out;
}

// A day's work leaves the data folder for the program's group alone whatever umask the program was
// started with: the first day (an order invoiced and printed, the daily update), the counter files made
// anew, a file copied to the export folder from a file that came 0644.
TEST(FirstDay, ADaysWorkUnderAnyUmaskLeavesOnlyGroupFilesAndFolders)
{
    for (const mode_t mask : {mode_t(022), mode_t(027)}) {
        SCOPED_TRACE(mask);
        const mode_t before = ::umask(mask);
        {
            test::TestWorld w;
            // The data folder as kestrix-init leaves it (on a server its connection file written by its
            // owner alone).
            files::makeGroupOnlyAsNamed(w.dataFolder());
            db::keepServerFileOwnersOnly(w.dataFolder());
            runFirstDay(w);

            QDir(w.dataFolder() + QStringLiteral("Counters")).removeRecursively();
            app::MenuState menu;
            app::counterCheck900(*w.session, menu);
            EXPECT_TRUE(common::takeNextNumber(w.dataFolder(), w.ui, common::counterUse::orderNumber).has_value());

            const QString delivered = QStringLiteral("MANUF.TXT"); // the test's own
            files::replaceFileAsNamed(w.dataFolder() + delivered, "1,2,3\r\n");
            ::chmod(QFile::encodeName(w.dataFolder() + delivered).constData(), 0644);
            const common::CopyTarget exportTo = common::copyTargets(w.dataFolder()).back();
            ASSERT_TRUE(common::targetReady(exportTo, w.dataFolder()));
            common::ManufacturerFiles made;
            made.fileName = w.dataFolder() + delivered;
            made.shortFileName = delivered;
            common::copyManufacturerFiles(made, exportTo.path, w.dataFolder());
            EXPECT_TRUE(QFile::exists(exportTo.path + delivered));

            w.session->closeMainDb();
            EXPECT_EQ(modesNotForTheGroup(w.dataFolder(), {delivered, db::serverFileName()}), QStringList());
        }
        ::umask(before);
    }
}

// The distributor's state starts its filings when none is set: "Special Reporting" is on from the next
// start. A state without filings of its own, or a data folder that names one already, keeps its own.
TEST(FirstDay, TheDistributorsStateStartsSpecialReportingOnce)
{
    const struct {
        const char* state;
        const char* before; // option 100 as the data folder has it; none without
        const char* after;
        bool told;
    } cases[] = {{"oh", nullptr, "OH", true}, {"PA", nullptr, nullptr, false}, {"OH", "MI", "MI", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        test::TestWorld w;
        if (c.before) { ASSERT_TRUE(admin::setFilingStateIfUnset(w.main(), QString::fromLatin1(c.before))); }
        auto menu = std::make_unique<app::MainMenu>(*w.session, w.root());
        EXPECT_EQ(menu->entry(QStringLiteral("mnuSpec"))->isEnabled(), c.before != nullptr);
        bool opened = false;
        onWindow<admin::Distrib>(w, opened, [&](admin::Distrib& d) {
            d.D_State->clear();
            QTest::keyClicks(d.D_State, QString::fromLatin1(c.state));
            QTest::mouseClick(d.Command1, Qt::LeftButton);
        });
        menu->entry(QStringLiteral("mnuSetupDist"))->trigger();
        ASSERT_TRUE(opened);
        const QVariant stored =
            w.main().scalar(QStringLiteral("SELECT Option_Value FROM Options_Other WHERE ID_Number = 100"));
        EXPECT_EQ(stored.toString(), c.after ? QString::fromLatin1(c.after) : QString());
        bool told = false;
        for (const auto& m : w.ui.messages())
            told = told || m.title == QStringLiteral("Special Reporting");
        EXPECT_EQ(told, c.told);
        menu.reset();
        w.restart();
        menu = std::make_unique<app::MainMenu>(*w.session, w.root());
        EXPECT_EQ(menu->entry(QStringLiteral("mnuSpec"))->isEnabled(), c.after != nullptr);
    }
}

} // namespace
} // namespace kx
