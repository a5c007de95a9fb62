/*
 * Builds the dialogs used around order entry one after another and asks a keyboard helper in which
 * of their boxes and lists Enter misses the default button. A table pairs a name with a function
 * that makes the dialog, and one loop runs the same check on each entry. The dialogs are only
 * constructed, from default inputs or from the one shared world; the test itself neither shows nor
 * executes them.
 */
#include "common/ui/MyInputBox.h"
#include "common/ui/alphaPrompt.h"
#include "counter/ui/POS_Prompt.h"
#include "counter/ui/frmchangeDue.h"
#include "invoicing/ui/Bundles.h"
#include "invoicing/ui/InvMessage.h"
#include "invoicing/ui/InvoiceDateSet.h"
#include "invoicing/ui/InvoiceInfo.h"
#include "invoicing/ui/oSubtotal.h"
#include "invoicing/ui/routeChoose.h"
#include "orders/ui/OrderChangeLine.h"
#include "orders/ui/OrderDeleteLine.h"
#include "orders/ui/OrderLookup.h"
#include "orders/ui/OrderLookupItem.h"
#include "orders/ui/custOrderMessage.h"
#include "orders/ui/frmPricePromptOverride.h"
#include "orders/ui/locateOrder.h"
#include "orders/ui/orderDisplayLine.h"
#include "orders/ui/orderMessage.h"
#include "orders/ui/orderTruckStop.h"
#include "orderscreen/ui/OrderRecall.h"
#include "orderscreen/ui/selectBalance.h"
#include "picking/ui/labelOrderPrompt.h"
#include "support/builders.h"
#include "support/keyboard.h"
#include "support/test_world.h"

namespace kx::orderscreen
{

using namespace kx::picking;

using namespace kx::counter;
using namespace kx::customers;
using namespace kx::invoicing;
using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;
namespace
{

TEST(DialogKeys, EnterInEveryBoxAndListOfTheOrderDialogsPressesTheDefaultButton)
{
    // Declared before the table because the makers capture it by reference and pass its session
    // and boxes to the dialogs; it has to outlive both.
    test::TestWorld w;
    test::addCustomer(w.main(), 5, QStringLiteral("ABLE"));
    // The table holds makers instead of finished dialogs: a dialog exists only during its own turn
    // of the loop, and types with different constructor arguments fit one table as QDialog
    // pointers. Another dialog is covered by adding one entry here.
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<QDialog>()>>> dialogs = {
        {"OrderLookup", [&] { return std::make_unique<OrderLookup>(*w.session); }},
        {"OrderRecall", [&] { return std::make_unique<OrderRecall>(*w.session); }},
        {"OrderLookupItem", [&] { return std::make_unique<OrderLookupItem>(*w.session); }},
        {"locateOrder", [&] { return std::make_unique<locateOrder>(*w.session); }},
        {"OrderChangeLine", [&] { return std::make_unique<OrderChangeLine>(w.ui, ChangeLineInput{}); }},
        {"OrderDeleteLine", [&] { return std::make_unique<OrderDeleteLine>(DeleteLineInput{}, QString()); }},
        {"orderTruckStop", [&] { return std::make_unique<orderTruckStop>(w.ui, HeaderChangesInput{}); }},
        {"orderMessage", [&] { return std::make_unique<orderMessage>(OrderMessageInput{}); }},
        {"custOrderMessage", [&] { return std::make_unique<custOrderMessage>(QString()); }},
        {"InvMessage", [&] { return std::make_unique<InvMessage>(QString()); }},
        {"InvoiceInfo", [&] { return std::make_unique<InvoiceInfo>(InvoiceTexts{}); }},
        {"InvoiceDateSet", [&] { return std::make_unique<InvoiceDateSet>(*w.session, InvoiceDateInput{}); }},
        {"Bundles", [&] { return std::make_unique<Bundles>(*w.session, InvoiceEntriesInput{}, true); }},
        {"POS_Prompt", [&] { return std::make_unique<POS_Prompt>(PosPromptInput{}); }},
        {"frmPricePromptOverride", [&] { return std::make_unique<frmPricePromptOverride>(w.ui); }},
        {"frmchangeDue", [&] { return std::make_unique<frmchangeDue>(ChangeDueInput{}); }},
        {"labelOrderPrompt", [&] { return std::make_unique<labelOrderPrompt>(w.ui, LabelPromptInput{}); }},
        {"oSubtotal", [&] { return std::make_unique<oSubtotal>(*w.session, OrderTotalsInput{}); }},
        {"orderDisplayLine", [&] { return std::make_unique<orderDisplayLine>(std::array<QString, 5>{}); }},
        {"routeChoose",
         [&] { return std::make_unique<routeChoose>(w.ui, w.session->settings, RouteDialogInput{}); }},
        {"selectBalance", [&] { return std::make_unique<selectBalance>(BalanceSelectionInput{}); }},
        {"MyInputBox", [&] { return std::make_unique<common::MyInputBox>(w.ui); }},
        {"alphaPrompt", [&] { return std::make_unique<common::alphaPrompt>(w.session->settings); }},
    };
    for (const auto& [name, make] : dialogs) {
        // Puts the dialog's name into a failure message, since the check below reads the same for
        // every entry.
        SCOPED_TRACE(name);
        const auto dialog = make();
        // The misses are joined into one string so that a failure prints the boxes concerned; an
        // empty list joins to an empty string and passes. EXPECT lets the loop go on to the
        // remaining dialogs.
        EXPECT_EQ(test::boxesWhereEnterMisses(*dialog).join(QStringLiteral(", ")).toStdString(), "");
    }
}

} // namespace
} // namespace kx::orderscreen
