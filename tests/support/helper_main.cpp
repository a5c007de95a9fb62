// A second process for the multi-process tests:
//   kx_test_helper hold-open PATH          opens the database shared and waits
//   kx_test_helper hold-exclusive PATH     opens it for sole use and waits
//   kx_test_helper hold-record PATH TABLE KEY
//   kx_test_helper hold-receivables PATH CUSTOMER   holds the customer's receivable lock (and its row)
//   kx_test_helper hold-customer-file PATH   holds the customer file as an open customer screen does
//   kx_test_helper take-numbers DATA_FOLDER COUNT   takes order numbers, prints each, then exits
//   kx_test_helper create-bills DATA_FOLDER COUNT FIRST_PO   saves COUNT pending bills for the orders
//                                          FIRST_PO on, each under a reference taken from the counter
//   kx_test_helper bill-marks DATA_FOLDER REFERENCE post|reset   posts the pending bill through a
//                                          QuickBooks that takes it, or resets the posted bill; says
//                                          "side" and waits to be killed before its mark goes into
//                                          qb_bills.mdb (on a server: "done" at the end)
//   kx_test_helper hold-write PATH TABLE   writes a row of TABLE inside a transaction left open
//   kx_test_helper fill PATH TABLE COUNT   adds COUNT rows in one transaction; says "halfway" at
//                                          the middle and waits there to be killed
//   kx_test_helper workstation PROGRAM_FOLDER   starts up as a workstation and keeps running
//   kx_test_helper compact-halfway PATH WORK_FILE  compacts the database through the work file; says
//                                          "halfway" once the copy is complete and waits there to be killed
//   kx_test_helper pdf-names DATA_FOLDER COUNT      claims PDF printer files for one second, prints each
//   kx_test_helper price-list DATA_FOLDER CUSTOMER SORT_TO   prints the customer's price list of the items
//                                          up to that sort number to a PDF, then the rows its report read
//   kx_test_helper recall-order PATH ORDER CUSTOMER   recalls the order as a workstation's screen would,
//                                          prints the title of each message and "cleared" when the recall
//                                          ended with the screen cleared, then exits
//   kx_test_helper add-rows PATH equipment|open-promotion|xref|program COUNT [PREFIX]   adds COUNT new
//                                          equipment pieces, open promotions, cross-reference lines (of item
//                                          500 at vendor 7) or kept programs, the text (promotion, vendor item,
//                                          program number) PREFIX and the row's count from 0, each as its
//                                          screen's Add would; prints each new key and that text
//   kx_test_helper count-down-special PATH ITEM COUNT   counts the item special down by one unit COUNT
//                                          times, as COUNT saved lines would, then exits
//   kx_test_helper update-test DATA_FOLDER     the main menu's daily-update test; prints "blocked" or "free"
//   kx_test_helper route-halfway DATA_FOLDER   creates the route update file for all salespersons
//                                          (answering Yes); says "halfway" when the item tables are due,
//                                          the customers written, and waits there to be killed
//   kx_test_helper post-halfway DATA_FOLDER COUNT   runs the daily update (answering Yes); says "halfway"
//                                          once COUNT invoices are posted and waits there to be killed
//   kx_test_helper write-rows PATH     opens the database twice (closing the second), adds 10 rows in
//                                      transactions of their own, says "written", adds 10 more after a
//                                      line on standard input, says "written" and waits to be killed
//   kx_test_helper post-run DATA_FOLDER EPICK_FOLDER STOP   runs the daily update (answering Yes) with
//                                      picker logging when pickLog.mdb is there; says "posting" first and
//                                      "done" at the end; STOP "side" says "side" and waits to be killed
//                                      before the first write into the picker log, "file" before the fifth
//                                      picking file is deleted
//   kx_test_helper enter-stock PATH ITEM COUNT   adds one full unit to the item's on-hand stock COUNT
//                                          times, as COUNT individual entries would, then exits
//   kx_test_helper take-edi810 PATH FORMAT COUNT   takes the partner's control numbers COUNT times, each
//                                          in a transaction of its own as an invoice would; prints each
//   kx_test_helper finance-charges DATA_FOLDER DAY   runs the finance charges of the day (ISO date) at
//                                          18%; says "side" and waits to be killed before the first write
//                                          into a side database (on a server: "done" at the end)
//   kx_test_helper transfer-receivables DATA_FOLDER SOURCE DESTINATION   moves the source customer's
//                                          receivables; stops as finance-charges does
//   kx_test_helper chain-statement DATA_FOLDER ACCOUNT WORKSTATION   says "ready", builds the account's
//                                          chain statement once a line comes on standard input, and
//                                          prints the rows its report selects and the accounts of those rows
//   (the QuickBooks modes: helper_qb.cpp)
//   (the order-import modes: helper_import.cpp)
//   (the import window's mode: helper_import_ust.cpp)
//   (the patch modes: helper_patch.cpp)
// Prints "ready" once it holds what it was asked to, then sleeps until killed.
#include "accounting/qb_bill_entry.h"
#include "accounting/qb_bill_posting.h"
#include "accounting/qb_bills.h"
#include "admin/password_hash.h"
#include "app/markers.h"
#include "app/startup.h"
#include "common/counters.h"
#include "common/session_report.h"
#include "customers/customer_record.h"
#include "customers/equipment.h"
#include "customers/route_update.h"
#include "einvoice/x12_invoice.h"
#include "orders/order_context.h"
#include "orderscreen/order_recall.h"
#include "db/db.h"
#include "platform/print/print.h"
#include "picking/section_labels.h"
#include "platform/print/printers.h"
#include "platform/print/text_document.h"
#include "posting/daily_update.h"
#include "pricelists/customer_price_list.h"
#include "pricing/open_promotions.h"
#include "pricing/promotion_sources.h"
#include "receivables/chain_statement.h"
#include "receivables/finance_charges.h"
#include "receivables/receivables.h"
#include "receivables/transfer.h"
#include "receivables/receivable_lock.h"
#include "stock/individual_entry.h"
#include "vendors/vendor_record.h"
#include "support/scripted_interaction.h"
#include "support/scripted_processor.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>
#include <cstdio>
#include <cstring>
#include <memory>

int runQbHelper(const QStringList& args);
int runImportHelper(const QStringList& args);
int runImportUstHelper(const QStringList& args);
int runPatchHelper(const QStringList& args);

int main(int argc, char** argv)
{
    // A report is laid out in the report's fonts, which only a GUI application has.
    const bool fonts =
        argc > 1 && (std::strcmp(argv[1], "price-list") == 0 || std::strcmp(argv[1], "chain-statement") == 0);
    const std::unique_ptr<QCoreApplication> app = fonts ? std::make_unique<QGuiApplication>(argc, argv)
                                                        : std::make_unique<QCoreApplication>(argc, argv);
    // It works on the test worlds' data folders, whose hashes are made with the tests' limits.
    kx::admin::useMinimumHashLimitsForTests();
    const QStringList a = app->arguments();
    if (a.size() < 3) return 2;
    if (const int done = runQbHelper(a); done >= 0) return done;
    if (const int imported = runImportHelper(a); imported >= 0) return imported;
    if (const int done = runImportUstHelper(a); done >= 0) return done;
    if (const int patched = runPatchHelper(a); patched >= 0) return patched;
    if (a[1] == QLatin1String("take-numbers")) {
        // Answers Retry to every box, as a patient user would; prints "boxes N" at the end.
        kx::test::ScriptedInteraction ui;
        const int count = a[3].toInt();
        int boxes = 0;
        for (int i = 0; i < count; ++i) {
            for (int k = 0; k < 100; ++k) ui.answer(kx::Answer::Retry);
            const auto n = kx::common::takeNextNumber(a[2], ui, kx::common::counterUse::orderNumber);
            if (!n) return 3;
            std::printf("%d\n", *n);
        }
        boxes = static_cast<int>(ui.messages().size());
        std::printf("boxes %d\n", boxes);
        return 0;
    }
    if (a[1] == QLatin1String("create-bills")) {
        kx::test::ScriptedInteraction ui;
        const QString bills = a[2] + kx::accounting::qbBillsFileName();
        for (int i = 0; i < a[3].toInt(); ++i) {
            for (int k = 0; k < 100; ++k) ui.answer(kx::Answer::Retry);
            const auto n = kx::common::takeNextNumber(a[2], ui, kx::common::counterUse::qbReference);
            if (!n) return 3;
            kx::accounting::saveBill(bills, {{QStringLiteral("QB_Reference"), *n},
                                             {QStringLiteral("PO_Number"), a[4].toInt() + i},
                                             {QStringLiteral("QB_VendorName"), QStringLiteral("Acme")},
                                             {QStringLiteral("Invoice_Total"), 1.0}});
        }
        return 0;
    }
    if (a[1] == QLatin1String("bill-marks")) {
        kx::test::ScriptedInteraction ui;
        kx::FixedPrinterCatalog printers({QStringLiteral("Front Counter")}, QStringLiteral("Front Counter"));
        kx::Session session(a[2], ui, printers);
        session.settings.dataFolder = a[2];
        session.settings.mainDbPath = a[2] + QStringLiteral("Kestrix.mdb");
        const QString bills = a[2] + kx::accounting::qbBillsFileName();
        kx::db::setOutboxSeam([](const QString& target) {
            if (!target.endsWith(kx::accounting::qbBillsFileName(), Qt::CaseInsensitive)) return;
            std::printf("side\n");
            std::fflush(stdout);
            for (;;) QThread::sleep(1);
        });
        const QList<std::int32_t> selection{std::int32_t(a[3].toInt())};
        kx::db::Database& main = session.mainDb();
        if (a.value(4) == QLatin1String("reset")) {
            kx::accounting::resetBills(main, bills, selection);
        } else {
            auto script = std::make_shared<kx::test::ProcessorScript>();
            script->answers.push_back(kx::test::qbResponse(QStringLiteral("BillAddRs"), QStringLiteral("0"),
                                                           QStringLiteral("Info")));
            kx::accounting::QbChannel channel(ui, kx::test::scriptedProcessors(script),
                                              kx::accounting::billPostingVariant());
            kx::accounting::postBillsQB(main, bills, ui, channel, kx::accounting::billAccounts(main),
                                        selection, QDate::currentDate());
        }
        std::printf("done\n");
        return 0;
    }
    if (a[1] == QLatin1String("pdf-names")) {
        const QDateTime when(QDate(2024, 3, 16), QTime(14, 25, 1));
        for (int i = 0; i < a[3].toInt(); ++i)
            std::printf("%s\n", qPrintable(kx::print::pdfPrinterFile(a[2], QStringLiteral("c_list"), when)));
        return 0;
    }
    try {
        if (a[1] == QLatin1String("chain-statement")) {
            kx::test::ScriptedInteraction ui;
            kx::FixedPrinterCatalog printers({QStringLiteral("Front Counter")},
                                             QStringLiteral("Front Counter"));
            kx::Session session(a[2], ui, printers);
            session.settings.dataFolder = a[2];
            session.settings.mainDbPath = a[2] + QStringLiteral("Kestrix.mdb");
            const int account = a[3].toInt();
            const int workstation = a[4].toInt();
            const auto work = kx::db::Database::open(a[2] + kx::receivables::chainStatementFileName());
            const QString code = kx::receivables::chainRunCode(QDateTime::currentDateTime(), workstation);
            std::printf("ready\n");
            std::fflush(stdout);
            char line[16];
            if (!std::fgets(line, sizeof line, stdin)) return 3;
            kx::receivables::buildChainStatement(session.mainDb(), *work, account, code, workstation);
            kx::report::ReportControl report = kx::common::reportControl(session);
            report.setReportFileName(a[2] + kx::receivables::chainStatementReport());
            report.setSelectionFormula(
                kx::receivables::chainSelection(QDate(2100, 1, 1), std::nullopt, false, code));
            std::printf("%lld\n", report.prepare()->rowCount());
            const QString accounts = QStringLiteral(
                "SELECT DISTINCT C_Number FROM chain_cust_receivables WHERE statementCode = :c");
            for (const kx::db::Row& r : work->rows(accounts, {{QStringLiteral(":c"), code}}))
                std::printf("%d\n", r.value(QStringLiteral("C_Number")).toInt());
            return 0;
        }
        if (a[1] == QLatin1String("price-list")) {
            kx::test::ScriptedInteraction ui;
            kx::FixedPrinterCatalog printers({QStringLiteral("Front Counter")},
                                             QStringLiteral("Front Counter"));
            kx::Session session(a[2], ui, printers);
            session.settings.dataFolder = a[2];
            session.settings.mainDbPath = a[2] + QStringLiteral("Kestrix.mdb");
            kx::pricelists::CustomerListOptions options;
            options.items.sortTo = a[4].toInt();
            kx::report::ReportControl report = kx::common::reportControl(session);
            report.setDestination(kx::report::Destination::File);
            report.setPrintFileName(a[2] +
                                    QStringLiteral("list%1.pdf").arg(QCoreApplication::applicationPid()));
            const auto outcome = kx::pricelists::runCustomerPriceList(
                session, {a[3].toInt(), false, kx::pricelists::priceListRunKey(session.settings)},
                [&] { return std::optional{options}; }, report);
            if (outcome != kx::pricelists::PriceListOutcome::Printed) return 3;
            std::printf("%lld\n", report.prepare()->rowCount());
            return 0;
        }
        if (a[1] == QLatin1String("section-labels")) {
            // Labels of one order, run after run, each printing for a while so that the other process
            // runs in between; prints the labels printed, how many of them named another customer than
            // the order's, and the runs after which the order was not marked.
            kx::test::ScriptedInteraction ui;
            kx::FixedPrinterCatalog printers({QStringLiteral("Label")}, QStringLiteral("Label"));
            kx::Session session(a[2], ui, printers);
            session.settings.dataFolder = a[2];
            session.settings.mainDbPath = a[2] + QStringLiteral("Kestrix.mdb");
            session.settings.reportPrinterDevice = QStringLiteral("Label");
            kx::orders::OrderContext context;
            context.order.currentOrder = a[3].toInt();
            const kx::db::Params order{{QStringLiteral(":o"), context.order.currentOrder}};
            int labels = 0, foreign = 0, unmarked = 0;
            kx::picking::SectionHooks hooks;
            hooks.printLabels = [&](const kx::print::TextDocument& doc, const QString&) {
                for (int p = 0; p < doc.pageCount(); ++p, ++labels)
                    if (doc.pageLines(p).value(5) != a[5]) ++foreign;
                QThread::msleep(20);
            };
            for (int run = 0; run < a[4].toInt(); ++run) {
                session.mainDb().execute(
                    QStringLiteral("UPDATE Order_Header SET Labels_Printed = 0 WHERE Order_Number = :o"), order);
                ui.answer(kx::Answer::Yes);
                if (!kx::picking::printSectionLabels(session, context, 1, hooks)) {
                    // What stopped the run, for the test's failure output.
                    for (const auto& shown : ui.messages())
                        std::fprintf(stderr, "%s: %s\n", qPrintable(shown.title), qPrintable(shown.text));
                    return 3;
                }
                if (session.mainDb()
                        .scalar(QStringLiteral("SELECT Labels_Printed FROM Order_Header WHERE Order_Number = :o"),
                                order)
                        .toInt() == 0)
                    ++unmarked;
            }
            std::printf("%d %d %d\n", labels, foreign, unmarked);
            return 0;
        }
        if (a[1] == QLatin1String("finance-charges") || a[1] == QLatin1String("transfer-receivables")) {
            const QString folder = a[2];
            auto main = kx::db::Database::open(folder + QStringLiteral("Kestrix.mdb"));
            kx::db::setOutboxSeam([](const QString& target) {
                if (!target.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive)) return;
                std::printf("side\n");
                std::fflush(stdout);
                for (;;) QThread::sleep(1);
            });
            if (a[1] == QLatin1String("finance-charges"))
                kx::receivables::runFinanceCharges(*main, folder + kx::receivables::financeChargesFileName(), 0.18,
                                                   QDate::fromString(a.value(3), Qt::ISODate));
            else
                kx::receivables::transferReceivables(
                    *main, {a.value(3).toInt(), a.value(4).toInt(), folder,
                            folder + kx::receivables::arArchiveFileName(), QDateTime::currentDateTime()});
            std::printf("done\n");
            return 0;
        }
        if (a[1] == QLatin1String("post-run")) {
            kx::test::ScriptedInteraction ui;
            kx::FixedPrinterCatalog printers({QStringLiteral("Front Counter")}, QStringLiteral("Front Counter"));
            kx::Session session(a[2], ui, printers);
            kx::Settings& s = session.settings;
            s.dataFolder = a[2];
            s.mainDbPath = a[2] + QStringLiteral("Kestrix.mdb");
            s.pickLogEnabled = kx::db::Database::exists(a[2] + QStringLiteral("pickLog.mdb"));
            s.ePickPath = a[3];
            s.lastOfficeCopyInvoice = 999999;
            s.validationBypass = true;
            ui.answer(kx::Answer::Yes);
            const QString stop = a.value(4);
            int files = 0;
            kx::db::setOutboxSeam([&](const QString& target) {
                const bool side = target.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive);
                if ((stop == QLatin1String("side") && side) || (stop == QLatin1String("file") && !side && ++files == 5)) {
                    std::printf("%s\n", qPrintable(stop));
                    std::fflush(stdout);
                    for (;;) QThread::sleep(1);
                }
            });
            auto update = kx::posting::DailyUpdate::load(session);
            if (!update) return 5;
            std::printf("posting\n");
            std::fflush(stdout);
            update->run({QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"))});
            std::printf("done\n");
            return 0;
        }
        if (a[1] == QLatin1String("route-halfway")) {
            kx::test::ScriptedInteraction ui;
            kx::FixedPrinterCatalog printers({QStringLiteral("Front Counter")}, QStringLiteral("Front Counter"));
            kx::Session session(a[2], ui, printers);
            session.settings.dataFolder = a[2];
            session.settings.mainDbPath = a[2] + QStringLiteral("Kestrix.mdb");
            ui.answer(kx::Answer::Yes);
            bool compact = false;
            const auto counts = kx::customers::runRouteUpdate(
                session,
                kx::customers::RouteUpdateChoices{0, QStringLiteral("All Salespersons"),
                                                  QDate::currentDate().addDays(-60), false, false},
                compact, [](const QString& stage) {
                    if (!stage.startsWith(QLatin1String("Updating Inventory"))) return;
                    std::printf("halfway\n");
                    std::fflush(stdout);
                    for (;;) QThread::sleep(1);
                });
            std::printf(counts ? "done\n" : "stopped\n");
            return 0;
        }
        if (a[1] == QLatin1String("update-test") || a[1] == QLatin1String("post-halfway")) {
            kx::test::ScriptedInteraction ui;
            kx::FixedPrinterCatalog printers({QStringLiteral("Front Counter")}, QStringLiteral("Front Counter"));
            kx::Session session(a[2], ui, printers);
            session.settings.dataFolder = a[2];
            session.settings.mainDbPath = a[2] + QStringLiteral("Kestrix.mdb");
            if (a[1] == QLatin1String("update-test")) {
                kx::app::updateTest(session);
                std::printf(session.settings.dailyUpdateBlocked ? "blocked\n" : "free\n");
                return 0;
            }
            session.settings.lastOfficeCopyInvoice = 999999;
            session.settings.validationBypass = true;
            ui.answer(kx::Answer::Yes);
            auto stages = kx::posting::PostingStages::standard();
            int posted = 0;
            const int halfway = a[3].toInt();
            stages.taxStamps = [&](kx::posting::PostingRun&, kx::posting::InvoicePosting&) {
                if (++posted < halfway) return;
                std::printf("halfway\n");
                std::fflush(stdout);
                for (;;) QThread::sleep(1);
            };
            auto update = kx::posting::DailyUpdate::load(session, stages);
            if (!update) return 5;
            const QDate today = QDate::currentDate();
            update->run({today.toString(QStringLiteral("MM/dd/yyyy"))});
            std::printf("done\n");
            return 0;
        }
        if (a[1] == QLatin1String("workstation")) {
            kx::test::ScriptedInteraction ui;
            kx::FixedPrinterCatalog printers({QStringLiteral("Front Counter")}, QStringLiteral("Front Counter"));
            kx::Session session(a[2], ui, printers);
            kx::app::MenuState menu;
            if (!kx::app::Startup(session, menu, a[2]).run()) return 4;
            std::printf("ready\n");
            std::fflush(stdout);
            for (;;) QThread::sleep(1);
        }
        if (a[1] == QLatin1String("hold-write") || a[1] == QLatin1String("fill")) {
            auto db = kx::db::Database::open(a[2]);
            kx::db::Transaction tx(*db);
            const int count = a[1] == QLatin1String("fill") ? a[4].toInt() : 1;
            kx::db::Statement add(*db, QStringLiteral("INSERT INTO %1 (C_Number, C_Name) VALUES (:n, 'added')")
                                           .arg(kx::db::Database::quoteName(a[3])));
            for (int i = 0; i < count; ++i) {
                if (count > 1 && i == count / 2) {
                    std::printf("halfway\n");
                    std::fflush(stdout);
                    for (;;) QThread::sleep(1);
                }
                add.bind(QStringLiteral(":n"), 100000 + i).exec();
            }
            std::printf("ready\n");
            std::fflush(stdout);
            for (;;) QThread::sleep(1);
        }
        if (a[1] == QLatin1String("write-rows")) {
            auto db = kx::db::Database::open(a[2]);
            kx::db::Database::open(a[2]).reset(); // a window's own open and close
            const auto add = [&](int from) {
                for (int i = from; i < from + 10; ++i) {
                    kx::db::Transaction tx(*db);
                    db->insert(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), i}});
                    tx.commit();
                }
                std::printf("written\n");
                std::fflush(stdout);
            };
            add(1);
            char line[16];
            if (!std::fgets(line, sizeof line, stdin)) return 6;
            add(11);
            for (;;) QThread::sleep(1);
        }
        if (a[1] == QLatin1String("compact-halfway")) {
            kx::db::Database::compactInto(a[2], a[3], [] {
                std::printf("halfway\n");
                std::fflush(stdout);
                for (;;)
                    QThread::sleep(1);
            });
            return 0;
        }
        if (a[1] == QLatin1String("take-edi810")) {
            auto db = kx::db::Database::open(a[2]);
            for (int i = 0; i < a[4].toInt(); ++i) {
                kx::db::Transaction t(*db);
                const auto p = kx::einvoice::takeEdi810Partner(*db, a[3].toDouble());
                if (!p) return 3;
                t.commit();
                std::printf("%lld %lld\n", static_cast<long long>(p->TransCounter),
                            static_cast<long long>(p->groupControlNumber));
            }
            return 0;
        }
        if (a[1] == QLatin1String("add-rows")) {
            auto db = kx::db::Database::open(a[2]);
            for (int i = 0; i < a[4].toInt(); ++i) {
                const QString text = a.value(5) + QString::number(i);
                long long id = 0;
                if (a[3] == QLatin1String("equipment"))
                    id = kx::customers::addEquipment(*db, QDate::currentDate());
                else if (a[3] == QLatin1String("xref")) // every line for the same item and vendor
                    id = kx::vendors::addXrefRow(*db, {0, 500, 7, text, 6, 1.0, {}});
                else if (a[3] == QLatin1String("program"))
                    id = kx::vendors::saveProgram(*db, {0, QStringLiteral("XX"), QStringLiteral("Same"), text});
                else
                    id = kx::pricing::addOpenPromotion(*db, kx::pricing::openPromotionColumns()[2], text);
                std::printf("%lld %s\n", id, qPrintable(text));
            }
            return 0;
        }
        if (a[1] == QLatin1String("count-down-special")) {
            auto db = kx::db::Database::open(a[2]);
            const kx::pricing::SpecialUnits one{
                a[3].toInt(),
                db->scalar(QStringLiteral("SELECT Special_ID FROM Inventory_Specials WHERE Item_Number = :i"),
                           {{QStringLiteral(":i"), a[3].toInt()}})
                    .toInt(),
                1};
            for (int i = 0; i < a[4].toInt(); ++i)
                kx::pricing::countDownSpecialUnits(*db, one);
            std::printf("done\n");
            return 0;
        }
        if (a[1] == QLatin1String("enter-stock")) {
            auto db = kx::db::Database::open(a[2]);
            kx::stock::EntryMode mode;
            mode.receiveDate = QDate::currentDate();
            for (int i = 0; i < a[4].toInt(); ++i)
                if (kx::stock::updateQty(*db, mode, a[3].toInt(), QStringLiteral("1"), QStringLiteral("0")))
                    return 3;
            std::printf("done\n");
            return 0;
        }
        if (a[1] == QLatin1String("recall-order")) {
            auto db = kx::db::Database::open(a[2]);
            kx::test::ScriptedInteraction ui;
            kx::Settings settings;
            kx::orders::OrderContext context;
            context.order.currentOrder = a[3].toInt();
            context.order.currentCustomer = a[4].toInt();
            kx::orderscreen::RecallEnvironment env{*db, ui, settings, QString(), QString()};
            kx::orderscreen::recallOrderSetup(env, context);
            for (const auto& shown : ui.messages())
                std::printf("title %s\n", qPrintable(shown.title));
            if (context.order.currentOrder == 0) std::printf("cleared\n");
            return 0;
        }
        if (a[1] == QLatin1String("hold-receivables")) {
            auto db = kx::db::Database::open(a[2]);
            auto lock = kx::receivables::ReceivableLock::tryTake(*db, a[3].toInt());
            std::printf(lock ? "ready\n" : "held\n");
            std::fflush(stdout);
            for (;;) QThread::sleep(1);
        }
        if (a[1] == QLatin1String("hold-customer-file")) {
            auto db = kx::db::Database::open(a[2]);
            const kx::db::RecordLock hold = kx::customers::holdCustomerFile(*db);
            std::printf("ready\n");
            std::fflush(stdout);
            for (;;) QThread::sleep(1);
        }
        const bool exclusive = a[1] == QLatin1String("hold-exclusive");
        auto db = kx::db::Database::open(a[2], exclusive ? kx::db::OpenMode::Exclusive : kx::db::OpenMode::Shared);
        kx::db::RecordLock lock;
        if (a[1] == QLatin1String("hold-record")) lock = db->lockRecord(a[3], a[4]);
        std::printf("ready\n");
        std::fflush(stdout);
        for (;;) QThread::sleep(1);
    } catch (const kx::Error& e) {
        std::printf("error %d\n", e.number());
        return 1;
    }
}
