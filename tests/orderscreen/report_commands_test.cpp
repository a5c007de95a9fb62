/*
 * Drives the order entry window through its menu entries and checks which dialogs and messages
 * come up. A test builds a TestWorld and a window on its session, triggers an entry by name and
 * then reads what the scripted ui recorded. Where a dialog has to be filled in, an onDialog
 * handler casts the QObject to the concrete dialog, works its controls and returns the result the
 * entry goes on with.
 */
#include "common/ui/window_registry.h"
#include "invoicing/ui/routeChoose.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "reports/ui/QuickSelect2.h"
#include "support/test_world.h"

#include <QCheckBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kx::orderscreen
{
namespace
{

// Keeps the transcript's order and passes over everything that is not a dialog, so a message has
// to be checked separately through ui.messages().
QStringList dialogsShown(const test::ScriptedInteraction& ui)
{
    QStringList names;
    for (const auto& s : ui.transcript())
        if (s.kind == QLatin1String("dialog")) names << s.text;
    return names;
}

TEST(ReportCommands, TheChangedInvoiceStopsOnlyTheEntriesThatCheckIt)
{
    test::TestWorld w;
    w.session->settings.invoiceDiscrepancyCheck = true; // "Invoice Discrepancies - Updated" is offered
    common::WindowRegistry registry;
    const struct {
        const char* entry;
        bool checked;
        const char* dialog; // what the entry asks first
    } entries[] = {
        {"mnuInvoiceRegister", true, "Cutoff"},
        {"mnuSummary", true, "QuickSelect2"},
        {"mnuOverrides", true, "QuickSelect"},
        {"mnuRouteO", true, "pickChoose"},
        {"mnuRouteList", true, "pickChoose"},
        {"mnuRC", true, "pickChoose"},
        {"mnuRA", true, "pickChoose"},
        {"mnuDeleteOrders", false, "dateRangeSelect"},
        {"mnuChangeInvoice", false, "dateRangeSelect"},
        {"mnuDisc", false, "dateRangeSelect"},
        {"mnuHazMat", false, "routeChoose"},
    };
    for (const auto& e : entries)
        for (bool changed : {false, true}) {
            SCOPED_TRACE(testing::Message() << e.entry << " changed " << changed);
            // The world serves all 22 passes (11 entries, each unchanged and changed), so dialogs
            // and messages of the pass before must go first.
            w.ui.clear();
            frmOrderEntry window(*w.session, &registry);
            auto& o = window.context().order;
            o.currentOrder = 77;
            o.header.Invoice_Number = 1234;
            o.recallMode = true;
            o.invoiceChanges = changed;
            QAction* action = window.entry(QString::fromLatin1(e.entry));
            // A disabled QAction ignores trigger(), and the empty dialog list would then look like
            // a stopped entry.
            ASSERT_TRUE(action->isEnabled());
            action->trigger(); // the dialog is cancelled: nothing is printed
            // With changes made, mnuSummary shows no dialog and one message, while mnuHazMat still
            // opens routeChoose.
            const bool stopped = changed && e.checked;
            EXPECT_EQ(dialogsShown(w.ui),
                      stopped ? QStringList() : QStringList{QString::fromLatin1(e.dialog)});
            if (stopped) {
                ASSERT_EQ(w.ui.messages().size(), 1u);
                EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invoice: Changes Made"));
            }
        }
}

TEST(ReportCommands, AHazMatSectionOfBlanksIsRefused)
{
    test::TestWorld w;
    common::WindowRegistry registry;
    frmOrderEntry window(*w.session, &registry);
    w.ui.onDialog([](QObject& d) {
        auto& r = dynamic_cast<invoicing::routeChoose&>(d);
        r.Option1->setChecked(true);
        // Three blanks rather than an empty text: a section made only of blanks has to be refused
        // too.
        r.Text1->setText(QStringLiteral("   "));
        r.cmdOK->click();
        return r.result() ? 1 : 0;
    });
    window.entry(QStringLiteral("mnuHazMat"))->trigger();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("HazMat Section Cannot Be Blank"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Entry"));
}

TEST(ReportCommands, TheSummarysChoiceIsKeptWhileTheScreenIsOpen)
{
    test::TestWorld w;
    common::WindowRegistry registry;
    frmOrderEntry window(*w.session, &registry);
    w.ui.onDialog([](QObject& d) {
        auto& q = dynamic_cast<reports::QuickSelect2&>(d);
        q.Combo1->setCurrentIndex(2);
        q.Check1->setChecked(false);
        q.Command1->click();
        return 1;
    });
    window.entry(QStringLiteral("mnuSummary"))->trigger(); // the report's preview is not scripted
    QString chosen;
    // Takes the place of the first handler for the second opening: it reads what the dialog starts
    // with and returns 0, a cancel.
    w.ui.onDialog([&](QObject& d) {
        auto& q = dynamic_cast<reports::QuickSelect2&>(d);
        chosen = q.Combo1->currentText();
        EXPECT_FALSE(q.Check1->isChecked());
        return 0;
    });
    window.entry(QStringLiteral("mnuSummary"))->trigger();
    // An empty text would mean that the second handler never ran.
    EXPECT_FALSE(chosen.isEmpty());
    EXPECT_NE(chosen, QStringLiteral("All Sales Categories"));
    EXPECT_EQ(window.context().reportChoices.tempCat, 0); // cancelled: the next opening shows every category
}

} // namespace
} // namespace kx::orderscreen
