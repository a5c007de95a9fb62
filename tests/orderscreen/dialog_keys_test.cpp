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
#include "support/test_world.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest/QTest>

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

const std::pair<Qt::Key, Qt::KeyboardModifiers> kEnters[] = {{Qt::Key_Return, Qt::NoModifier},
                                                             {Qt::Key_Enter, Qt::KeypadModifier}};

// The boxes and lists of the dialog in which Enter (Return, and the keypad's Enter) does not press the
// dialog's default button exactly once. The button's own work is held back, so the dialog stays open
// and every box is tried.
QStringList boxesWhereEnterMisses(QDialog& dialog)
{
    dialog.show();
    QPushButton* byDefault = nullptr;
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->isDefault() && b->isVisible()) byDefault = b;
    if (!byDefault) return {QStringLiteral("(no default button)")};
    QObject::disconnect(byDefault, &QPushButton::clicked, nullptr, nullptr);
    QSignalSpy pressed(byDefault, &QPushButton::clicked);

    QStringList missed;
    for (QWidget* box : dialog.findChildren<QWidget*>()) {
        const auto* line = qobject_cast<QLineEdit*>(box);
        const bool input = (line && !line->isReadOnly()) || qobject_cast<QAbstractItemView*>(box) ||
                           qobject_cast<QComboBox*>(box) || qobject_cast<QAbstractSpinBox*>(box);
        if (!input || !box->isVisible() || !box->isEnabled() || box->focusPolicy() == Qt::NoFocus) continue;
        if (qobject_cast<QComboBox*>(box->parentWidget())) continue; // an editable list's own box
        for (const auto& [key, modifiers] : kEnters) {
            pressed.clear();
            box->setFocus();
            QTest::keyClick(box, key, modifiers);
            if (pressed.count() != 1)
                missed << box->objectName() + (key == Qt::Key_Enter ? QStringLiteral(" keypad") : QString());
        }
    }
    return missed;
}

TEST(DialogKeys, EnterInEveryBoxAndListOfTheOrderDialogsPressesTheDefaultButton)
{
    test::TestWorld w;
    test::addCustomer(w.main(), 5, QStringLiteral("ABLE"));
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
        SCOPED_TRACE(name);
        const auto dialog = make();
        EXPECT_EQ(boxesWhereEnterMisses(*dialog).join(QStringLiteral(", ")).toStdString(), "");
    }
}

} // namespace
} // namespace kx::orderscreen
