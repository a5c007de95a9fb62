#include "pricing/ui/InvExpand.h"

#include "common/ui/dialog_support.h"
#include "platform/convert.h"
#include "platform/ui/trap_errors.h"
#include "pricing/expanded_prices.h"
#include "session/session.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::pricing
{

using common::named;

InvExpand::InvExpand(Session& session, std::int32_t item, const QString& description, QWidget* parent)
    : QDialog(parent), m_session(session), m_item(item)
{
    setObjectName(QStringLiteral("InvExpand"));
    setWindowTitle(QStringLiteral("Expanded Pricing for: "));
    Label2 = named(new QLabel(description), "Label2");
    Frame1 = named(new QGroupBox(QStringLiteral("Expanded Prices")), "Frame1");
    auto* prices = new QFormLayout(Frame1);
    for (int i = 0; i < 10; ++i) {
        Text1[static_cast<size_t>(i)] = new QLineEdit;
        Text1[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        Text1[static_cast<size_t>(i)]->setProperty("index", i);
        Text1[static_cast<size_t>(i)]->installEventFilter(this);
        prices->addRow(QStringLiteral("Price %1:").arg(10 + i), Text1[static_cast<size_t>(i)]);
    }
    cmdAddNew = named(new QPushButton(QStringLiteral("&Add Expanded Pricing")), "cmdAddNew");
    cmdDelete = named(new QPushButton(QStringLiteral("&Delete Expanded Pricing")), "cmdDelete");
    cmdOK = named(new QPushButton(QStringLiteral("&Return")), "cmdOK");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdAddNew);
    buttons->addWidget(cmdDelete);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    auto* top = new QVBoxLayout(this);
    top->addWidget(Label2);
    top->addWidget(Frame1);
    top->addLayout(buttons);
    connect(cmdAddNew, &QPushButton::clicked, this, &InvExpand::addNew);
    connect(cmdDelete, &QPushButton::clicked, this, &InvExpand::deleteRow);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    reload();
}

void InvExpand::reload()
{
    std::optional<ExpandedPrices> prices;
    trapErrors(m_session.interaction(), [&] { prices = expandedPrices(m_session.mainDb(), m_item); });
    for (size_t i = 0; i < Text1.size(); ++i)
        Text1[i]->setText(prices ? value::numberText((*prices)[i]) : QString());
    Frame1->setEnabled(prices.has_value());
    cmdDelete->setEnabled(prices.has_value());
    cmdAddNew->setEnabled(!prices);
}

void InvExpand::addNew()
{
    trapErrors(m_session.interaction(), [&] { addExpandedPrices(m_session.mainDb(), m_item); });
    reload();
}

void InvExpand::deleteRow()
{
    if (m_session.interaction().message(
            QStringLiteral("Are you sure that you want to delete expanded pricing for this item?"),
            QStringLiteral("Confirm Delete"), Buttons::YesNo, Icon::None, Answer::No) != Answer::Yes)
        return;
    trapErrors(m_session.interaction(), [&] { deleteExpandedPrices(m_session.mainDb(), m_item); });
    reload();
    cmdOK->setFocus();
}

// Each price is stored as it is left, so "Return" has nothing left to save.
void InvExpand::priceLeft(int index)
{
    QLineEdit* box = Text1[static_cast<size_t>(index)];
    box->setText(priceBoxText(box->text()));
    if (!Frame1->isEnabled()) return;
    trapErrors(m_session.interaction(), [&] {
        setExpandedPrice(m_session.mainDb(), m_item, 10 + index, value::toNumber(box->text()).value_or(0));
    });
}

bool InvExpand::eventFilter(QObject* watched, QEvent* e)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        const QString text = key->text();
        const bool editing = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Tab ||
                             key->key() == Qt::Key_Backtab || text.isEmpty();
        if (!editing && !(text.size() == 1 && (text[0].isDigit() || text[0] == QLatin1Char('.')))) {
            QApplication::beep();
            return true;
        }
    }
    if (box && e->type() == QEvent::FocusOut) priceLeft(box->property("index").toInt());
    return QDialog::eventFilter(watched, e);
}

} // namespace kx::pricing
