#include "items/ui/itemInfo.h"

#include "common/ui/dialog_support.h"
#include "items/item_record.h"
#include "platform/ui/trap_errors.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::items
{

std::optional<ItemInfoEntry> itemInfo::run(Session& session, QWidget* parent, std::int32_t itemNumber)
{
    itemInfo window(session, itemNumber, parent);
    session.interaction().exec(window);
    return window.stored;
}

itemInfo::itemInfo(Session& session, std::int32_t itemNumber, QWidget* parent)
    : QDialog(parent), m_session(session), m_item(itemNumber)
{
    setObjectName(QStringLiteral("itemInfo"));
    setWindowTitle(QString::number(itemNumber));
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Vendor"), this);
    auto* form = new QFormLayout(frame);
    const auto box = [this, form](const char* name, const char* label, int length, bool right) {
        auto* b = named(new QLineEdit(this), name);
        b->setMaxLength(length);
        if (right) b->setAlignment(Qt::AlignRight);
        form->addRow(QString::fromLatin1(label), b);
        return b;
    };
    txtDesc = box("txtDesc", "Description:", 50, false);
    txtCaseCount = box("txtCaseCount", "Case Count:", 4, true);
    txtPrice1 = box("txtPrice1", "Price:", 9, true);
    txtBaseCost = box("txtBaseCost", "Base Cost:", 9, true);
    txtNetCost = box("txtNetCost", "Net Cost:", 9, true);
    txtMfgCost = box("txtMfgCost", "MFG Cost:", 9, true);
    outer->addWidget(frame);
    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), "Command1");
    Command1->setDefault(true);
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    Command2->setAutoDefault(false);
    outer->addLayout(common::buttonRow({Command1, Command2}));
    connect(Command1, &QPushButton::clicked, this, &itemInfo::ok);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    trapErrors(m_session.interaction(), [this] {
        if (const auto row = loadItem(m_session.mainDb(), m_item)) {
            const ItemInfoEntry shown = itemInfoEntry(*row);
            txtDesc->setText(shown.description);
            txtCaseCount->setText(shown.caseCount);
            txtPrice1->setText(shown.price);
            txtBaseCost->setText(shown.baseCost);
            txtNetCost->setText(shown.netCost);
            txtMfgCost->setText(shown.mfgCost);
        }
    });
    txtDesc->setFocus();
}

ItemInfoEntry itemInfo::entry() const
{
    return {txtDesc->text(),     txtCaseCount->text(), txtPrice1->text(),
            txtBaseCost->text(), txtNetCost->text(),   txtMfgCost->text()};
}

void itemInfo::ok()
{
    const ItemInfoEntry e = entry();
    Interaction& ui = m_session.interaction();
    if (const auto refusal = checkItemInfo(e)) {
        ui.message(*refusal, QStringLiteral("Invalid Data"));
        return;
    }
    const QString title = QStringLiteral("Update Item");
    if (ui.message(QStringLiteral("OK to apply changes to master item record ?"), title, Buttons::YesNo) !=
        Answer::Yes) {
        ui.message(QStringLiteral("Data was NOT updated."), title);
        return;
    }
    if (trapErrors(ui, [&] { saveItemInfo(m_session.mainDb(), m_item, e); })) {
        stored = e;
        accept();
    }
}

} // namespace kx::items
