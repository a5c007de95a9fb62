#include "pricing/ui/invFuture.h"

#include "common/ui/dialog_support.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "platform/ui/trap_errors.h"
#include "pricing/ui/future_pricing_command.h"
#include "session/session.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace kx::pricing
{

using common::named;

namespace
{
const char* const moneyBoxNames[12] = {"txtPrice1",  "txtPrice2",  "txtPrice3",   "txtPrice4",
                                       "txtPrice5",  "txtPrice6",  "txtBaseCost", "txtNetCost",
                                       "txtMfgCost", "txtRetail1", "txtRetail2",  "txtRetail3"};
const char* const moneyCaptions[12] = {
    "Price 1:",   "Price 2:",  "Price 3:",  "Price 4:",  "Price 5:",  "Price 6:",
    "Base Cost:", "Net Cost:", "MFG Cost:", "Retail 1:", "Retail 2:", "Retail 3:"};
const QString noImplementation = QStringLiteral("Date Implemented:  N/A");

QString mmddyyyy(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

// A money box as it shows ("$1,234.50", "($5.00)") or as typed: nothing when it is no number.
std::optional<Currency> moneyBoxValue(QString text)
{
    text = text.trimmed();
    bool negative = false;
    if (text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')'))) {
        negative = true;
        text = text.mid(1, text.size() - 2);
    }
    if (text.startsWith(QLatin1Char('$'))) text.remove(0, 1);
    // Thousands separators only between digits, as the display puts them.
    static const QRegularExpression grouped(QStringLiteral("^[+-]?\\d{1,3}(,\\d{3})+(\\.\\d*)?$"));
    if (grouped.match(text).hasMatch()) text.remove(QLatin1Char(','));
    const auto n = value::toNumber(text);
    if (!n) return std::nullopt;
    return Currency::fromNumber(negative ? -*n : *n);
}
} // namespace

invFuture::invFuture(Session& session, const items::InvFutureInput& input, QWidget* parent)
    : QDialog(parent), m_session(session), m_in(input)
{
    setObjectName(QStringLiteral("invFuture"));
    setWindowTitle(QStringLiteral("Inventory Future Pricing"));
    m_result = {input.futurePricingFlag, input.futurePricingDate};

    Frame1 = named(new QGroupBox, "Frame1");
    auto* grid = new QGridLayout(Frame1);
    txtDate = named(new QLineEdit, "txtDate");
    grid->addWidget(new QLabel(QStringLiteral("Date Effective")), 0, 0);
    grid->addWidget(txtDate, 0, 1);
    for (int i = 0; i < 12; ++i) {
        money[i] = named(new QLineEdit, moneyBoxNames[i]);
        selectAllOnEntry(money[i]);
        grid->addWidget(new QLabel(QString::fromLatin1(moneyCaptions[i])), 1 + i % 6, (i / 6) * 2);
        grid->addWidget(money[i], 1 + i % 6, (i / 6) * 2 + 1);
    }
    Label2 = named(new QLabel(noImplementation), "Label2");
    Label3 = named(
        new QLabel(QStringLiteral(
            "Note:  Prices are only set when the Future Pricing Update utility is run (from the Main Menu)")),
        "Label3");
    Label3->setWordWrap(true);
    cmdAddNew = named(new QPushButton(QStringLiteral("&Add Pricing")), "cmdAddNew");
    cmdDelete = named(new QPushButton(QStringLiteral("&Delete Pricing")), "cmdDelete");
    cmdReset = named(new QPushButton(QStringLiteral("&Reset Pricing")), "cmdReset");
    Command1 = named(new QPushButton(QStringLiteral("Exit")), "Command1");
    for (QPushButton* b : {cmdAddNew, cmdDelete, cmdReset, Command1})
        b->setAutoDefault(false);

    auto* top = new QVBoxLayout(this);
    top->addWidget(
        new QLabel(QString::number(input.itemNumber) + QStringLiteral("  ") + input.description.trimmed()));
    top->addWidget(Frame1);
    top->addWidget(Label2);
    top->addWidget(Label3);
    top->addLayout(common::buttonRow({cmdAddNew, cmdDelete, cmdReset, Command1}));
    connect(cmdAddNew, &QPushButton::clicked, this, &invFuture::addPricing);
    connect(cmdDelete, &QPushButton::clicked, this, &invFuture::deletePricing);
    connect(cmdReset, &QPushButton::clicked, this, &invFuture::resetPricing);
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (exitChecks()) accept();
    });
    reload();
}

std::optional<items::InvFutureResult> invFuture::run(QWidget* parent, Session& session,
                                                     const items::InvFutureInput& input)
{
    invFuture window(session, input, parent);
    session.interaction().exec(window);
    return window.result();
}

void invFuture::reload()
{
    std::optional<FuturePrice> row;
    const bool read =
        trapErrors(m_session.interaction(), [&] { row = futurePrice(m_session.mainDb(), m_in.itemNumber); });
    // Nothing read is stored: a window stores only a row it has loaded.
    pricingRecordExists = read && row.has_value();
    txtDate->setText(row && row->effective ? mmddyyyy(*row->effective) : QString());
    for (int i = 0; i < 12; ++i)
        money[i]->setText(row ? value::formatNumber(row->values[i], QStringLiteral("$#,##0.00;($#,##0.00)"))
                              : QString());
    const bool implemented = row && row->implemented;
    Frame1->setEnabled(pricingRecordExists && !implemented);
    cmdAddNew->setEnabled(read && !row);
    cmdDelete->setEnabled(pricingRecordExists);
    cmdReset->setEnabled(implemented);
    Label2->setText(implemented && row->dateImplemented
                        ? QStringLiteral("Date Implemented:  ") + mmddyyyy(*row->dateImplemented)
                        : noImplementation);
}

void invFuture::addPricing()
{
    QDate effective = m_result.futurePricingDate;
    if (!m_result.futurePricingFlag) {
        effective = QDate::currentDate();
        m_result = {true, effective};
    }
    trapErrors(m_session.interaction(),
               [&] { addFutureRow(m_session.mainDb(), m_in.itemNumber, effective); });
    reload();
}

void invFuture::deletePricing()
{
    if (m_session.interaction().message(
            QStringLiteral("Are you sure that you want to delete this future pricing record ?"),
            QStringLiteral("Confirm Delete"), Buttons::YesNo, Icon::None, Answer::No) == Answer::Yes)
        trapErrors(m_session.interaction(), [&] { deleteFuturePrices(m_session.mainDb(), m_in.itemNumber); });
    // Whatever the answer, the window closes without storing its fields.
    m_leaving = true;
    accept();
}

void invFuture::resetPricing()
{
    if (m_session.interaction().message(
            QStringLiteral("Are you sure that you want to reset this future pricing record ?"),
            QStringLiteral("Confirm Reset"), Buttons::YesNo, Icon::None, Answer::No) != Answer::Yes)
        return;
    trapErrors(m_session.interaction(), [&] { resetFuturePrices(m_session.mainDb(), m_in.itemNumber); });
    reload();
    cmdReset->setEnabled(true); // it stays offered while the window is open
}

bool invFuture::exitChecks()
{
    m_leaving = true;
    if (!pricingRecordExists) return true;
    Interaction& ui = m_session.interaction();
    const QString title = QStringLiteral("Future Pricing");
    std::array<Currency, 12> values{};
    for (int i = 0; i < 12; ++i) {
        std::optional<Currency> v;
        trapErrors(ui, [&] { v = moneyBoxValue(money[i]->text()); });
        if (!v) {
            ui.message(QStringLiteral("An invalid entry was made for ") + QLatin1String(futureFieldNames[i]) +
                           QStringLiteral(" ... this field will be set to '0'"),
                       title, Buttons::Ok, Icon::None);
            money[i]->setText(QStringLiteral("0"));
        }
        values[i] = v.value_or(Currency());
    }
    QDate effective;
    if (const auto d = value::toDate(txtDate->text())) {
        effective = *d;
        m_result = {true, effective};
    } else {
        ui.message(
            QStringLiteral(
                "An invalid entry was made for 'Effective Date' ... this field will be set to today's date"),
            title, Buttons::Ok, Icon::None);
        effective = QDate::currentDate();
        txtDate->setText(mmddyyyy(effective));
    }
    trapErrors(ui, [&] { storeFuturePrice(m_session.mainDb(), m_in.itemNumber, effective, values); });
    return true;
}

void invFuture::done(int r)
{
    // The close box and Esc leave as "Exit" does.
    if (!m_leaving) exitChecks();
    QDialog::done(r);
}

} // namespace kx::pricing
