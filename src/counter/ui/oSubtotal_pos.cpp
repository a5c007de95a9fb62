/*
 * Takes the payment for a counter sale by putting a window around a CounterTender, which holds the
 * state and makes the decisions. Function keys, menu entries, OK and Cancel each pass the user's
 * action to m_tender and get a Step back; follow() then redraws the window from m_tender and
 * closes it when the tender is complete. The widgets keep no state of their own that matters:
 * render() overwrites them from m_tender after each step, so a change to what is shown belongs in
 * the tender's fields or in render().
 */
#include "counter/ui/oSubtotal_pos.h"

#include "admin/installation_secrets.h"
#include "common/ui/dialog_support.h"
#include "counter/ui/POS_Prompt.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "platform/ui/named.h"
#include "session/session.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::counter
{

using namespace kx::customers;
using namespace kx::invoicing;
using namespace kx::orders;

namespace
{

QString amount(Currency v)
{
    return value::formatNumber(v, QStringLiteral("###0.00"));
}

// With no house-charge password set this returns an empty function, which must be tested before it
// is called. Otherwise the returned check holds a reference to the settings, which must outlive
// it.
std::function<bool(const QString&)> passwordCheck(Settings& s)
{
    if (!admin::secretIsSet(s, admin::Secret::HouseChargePassword)) return {};
    return [&s](const QString& typed) {
        return admin::secretMatches(s, admin::Secret::HouseChargePassword, typed);
    };
}

} // namespace

oSubtotal_pos::oSubtotal_pos(Session& session, const TenderInput& input, PoleDisplay* pole,
                             std::function<void()> openCashDrawer, QWidget* parent)
    : QDialog(parent), m_tender(
                           session.interaction(), input,
                           [this, &session](Medium m) {
                               // The medium's number is passed on as the prompt's
                               // transaction_type, so the values of Medium have to agree with the
                               // types POS_Prompt knows: 3 asks for a card's authorization.
                               return POS_Prompt::ask(session.interaction(), {static_cast<int>(m)}, this);
                           },
                           passwordCheck(session.settings), pole, std::move(openCashDrawer))
{
    setObjectName(QStringLiteral("oSubtotal_pos"));
    setWindowTitle(QStringLiteral("Subtotal"));
    auto* layout = new QVBoxLayout(this);

    auto* bar = new QMenuBar(this);
    QMenu* options = bar->addMenu(QStringLiteral("&Options"));
    const auto media = [&](const char* name, const char* caption, Qt::Key key) {
        QAction* a = named(options->addAction(QString::fromLatin1(caption)), name);
        a->setShortcut(QKeySequence(key));
        return a;
    };
    mnuCash = media("mnuCash", "CASH", Qt::Key_F1);
    mnuCheck = media("mnuCheck", "CHECK", Qt::Key_F2);
    mnuCredit = media("mnuCredit", "CREDIT CARD", Qt::Key_F3);
    mnuOther = media("mnuOther", "OTHER", Qt::Key_F4);
    mnuHouse = media("mnuHouse", "HOUSE CHARGE", Qt::Key_F5);
    layout->setMenuBar(bar);

    // The totals, as the counter checkout worked them out.
    const OrderSubtotal& f = input.figures;
    auto* totals = new QGridLayout;
    // Adds one caption and value row and returns both labels, so that the optional rows below can
    // hide the two together.
    const auto line = [&](int row, const QString& caption, Currency value, const char* name) {
        auto* c = new QLabel(caption, this);
        auto* v = named(new QLabel(amount(value), this), name);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totals->addWidget(c, row, 0);
        totals->addWidget(v, row, 1);
        return std::pair{c, v};
    };
    // Two different subtotals are in play: the large line shows input.subtotal as the invoice
    // total, while the row beneath it shows the subtotal from the figures.
    Label3 = line(0, QStringLiteral("INVOICE TOTAL:"), input.subtotal, "Label3").second;
    QFont big = Label3->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    Label3->setFont(big);
    Label6 = line(1, QStringLiteral("Subtotal:"), f.subtotal, "Label6").second;
    Label7 = line(2, QStringLiteral("Sales Tax:"), f.salesTax, "Label7").second;
    // The NYS cigarette tax row needs both a pricing option starting with "NY" and a tax other
    // than zero; the other optional rows depend on their amount alone.
    const bool ny = input.pricingOption.startsWith(QLatin1String("NY"));
    // captionIndex picks the Label1 slot and object name, not the grid row: "Other Charge / Tax:"
    // has index 0 but lands in row 5. The label pointer lets the loop fill the matching member.
    struct Optional {
        int captionIndex;
        const char* caption;
        Currency value;
        bool shown;
        const char* name;
        QLabel** label;
    };
    const Optional optional[] = {
        {4, "C.R.V. / Deposit:", f.deposit, f.deposit != Currency(), "Label8", &Label8},
        {5, "NYS Cig Sales Tax:", Currency::fromNumber(f.nysCigTax), ny && f.nysCigTax != 0, "Label9",
         &Label9},
        {0, "Other Charge / Tax:", f.otherCharges, f.otherCharges != Currency(), "Label20", &Label20},
        {1, "Sales Tax (Category Tax):", Currency::fromNumber(f.categoryTax), f.categoryTax != 0, "Label21",
         &Label21},
        {7, "Delivery Charge:", f.delivery, f.delivery != Currency(), "Label22", &Label22},
    };
    int row = 3;
    // Each row is built and its members set even when it is hidden, so the labels exist whatever
    // the sale contains.
    for (const Optional& o : optional) {
        const auto [caption, value] = line(row++, QString::fromLatin1(o.caption), o.value, o.name);
        Label1[o.captionIndex] = named(caption, QStringLiteral("Label1_%1").arg(o.captionIndex));
        *o.label = value;
        caption->setVisible(o.shown);
        value->setVisible(o.shown);
    }
    layout->addLayout(totals);

    Frame1 = named(new QFrame(this), "Frame1");
    Frame1->setFrameShape(QFrame::Box);
    auto* tendered = new QGridLayout(Frame1);
    tendered->addWidget(new QLabel(QStringLiteral("Tendered"), Frame1), 0, 0, 1, 2);
    // The order must match the values array in render(). The fifth row has no caption and shows
    // the total funds.
    const char* const tenderCaptions[] = {"Cash:", "Check:", "Credit Card:", "Other:", "", "Balance Due:"};
    for (int i = 0; i < 6; ++i) {
        tendered->addWidget(new QLabel(QString::fromLatin1(tenderCaptions[i]), Frame1), i + 1, 0);
        Label10[i] = named(new QLabel(Frame1), QStringLiteral("Label10_%1").arg(i));
        Label10[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tendered->addWidget(Label10[i], i + 1, 1);
    }
    layout->addWidget(Frame1);

    auto* keys = new QHBoxLayout;
    const char* const keyCaptions[] = {" F1 : CASH", " F2 : Check", " F3 : Credit Card", " F4 : Other",
                                       " F5 : Charge"};
    for (int i = 0; i < 5; ++i) {
        Label16[i] =
            named(new QLabel(QString::fromLatin1(keyCaptions[i]), this), QStringLiteral("Label16_%1").arg(i));
        Label16[i]->setAutoFillBackground(true);
        keys->addWidget(Label16[i]);
    }
    layout->addLayout(keys);

    auto* entry = new QHBoxLayout;
    Label5 = named(new QLabel(QStringLiteral("Amt Received:"), this), "Label5");
    Text1 = named(new QLineEdit(this), "Text1");
    Text1->setMaxLength(10);
    entry->addWidget(Label5);
    entry->addWidget(Text1);
    layout->addLayout(entry);

    Frame2 = named(new QFrame(this), "Frame2");
    Frame2->setFrameShape(QFrame::Box);
    auto* panel = new QVBoxLayout(Frame2);
    for (const char* text : {"Credit or Zero Amount Due", "Press 'ENTER' to give cash back.",
                             "Press 'F5' to credit account.", "Press 'ESC' to cancel."})
        panel->addWidget(new QLabel(QString::fromLatin1(text), Frame2));
    layout->addWidget(Frame2);

    Command1 = named(new QPushButton(QStringLiteral("&OK"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    Command1->setDefault(true);
    Command2->setAutoDefault(false);
    layout->addLayout(common::buttonRow({Command1, Command2}));

    const std::pair<QAction*, Medium> keyed[] = {{mnuCash, Medium::Cash},
                                                 {mnuCheck, Medium::Check},
                                                 {mnuCredit, Medium::Credit},
                                                 {mnuOther, Medium::Other},
                                                 {mnuHouse, Medium::House}};
    // The medium is copied into m because a structured binding cannot be captured directly before
    // C++20.
    for (const auto& [action, medium] : keyed)
        connect(action, &QAction::triggered, this, [this, m = medium] { follow(m_tender.choose(m)); });
    connect(Command1, &QPushButton::clicked, this, [this] { follow(m_tender.accept(Text1->text())); });
    // Goes to the override below, so the button, like Esc, asks m_tender before anything closes.
    connect(Command2, &QPushButton::clicked, this, &oSubtotal_pos::reject);

    // Start comes before the first render(), which shows the tender's state, and both come after
    // the widgets are built, as render() uses them without null checks.
    m_tender.start();
    render();
}

void oSubtotal_pos::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key >= Qt::Key_F1 && key <= Qt::Key_F5) {
        // Turns the key into a Medium by its distance from F1: F3 gives 2 + 1 = 3. The menu
        // shortcuts normally take these keys first, but a disabled action's shortcut does not
        // fire, so a press can still arrive here and choose() has to deal with it.
        follow(m_tender.choose(static_cast<Medium>(key - Qt::Key_F1 + 1)));
        return;
    }
    QDialog::keyPressEvent(event);
}

// QDialog sends Esc and the window's close box here too. Only a Cancelled step closes the window;
// for any other step it stays open and is redrawn. The base version is named explicitly because a
// plain reject() would call this method again.
void oSubtotal_pos::reject()
{
    const CounterTender::Step step = m_tender.cancel();
    if (step == CounterTender::Step::Cancelled) {
        QDialog::reject();
        return;
    }
    follow(step);
}

void oSubtotal_pos::follow(CounterTender::Step step)
{
    render();
    if (step == CounterTender::Step::Completed) accept();
}

void oSubtotal_pos::render()
{
    const CounterTender& t = m_tender;
    QAction* const actions[] = {mnuCash, mnuCheck, mnuCredit, mnuOther, mnuHouse};
    for (int i = 0; i < 5; ++i) {
        actions[i]->setEnabled(t.mediaEnabled[i]);
        // Media count from 1 and the labels from 0, so a selection of 3 highlights Label16[2]; a
        // value outside 1 to 5 highlights none.
        const bool highlighted = static_cast<int>(t.fkeySelect) == i + 1;
        // The style is built from empty each time, so an earlier highlight or grey does not
        // linger; a label can have both at once.
        QString style =
            highlighted ? QStringLiteral("background-color: #C0FFFF; border: 1px solid black;") : QString();
        if (t.greyed[i]) style += QStringLiteral("color: palette(mid);");
        Label16[i]->setStyleSheet(style);
    }
    const Currency values[] = {t.fCash, t.fCheck, t.fCredit, t.fOther, t.totalFunds, t.balanceDue()};
    for (int i = 0; i < 6; ++i)
        Label10[i]->setText(amount(values[i]));
    Command1->setEnabled(t.okEnabled);
    Label5->setVisible(t.amountShown || t.tender().has_value());
    Text1->setVisible(t.amountShown || t.tender().has_value());
    // Replaces whatever was typed with the tender's own text, so typed input counts only if it was
    // handed to accept() first.
    Text1->setText(t.amountText);
    // Once there is a tender the box stays visible but locked, and no later render() unlocks it.
    // Focus is given only while an amount is still being asked for.
    if (t.tender()) {
        Text1->setEnabled(false);
        Text1->setStyleSheet(QStringLiteral("background-color: #E0E0E0;"));
    } else if (t.amountShown) {
        Text1->setFocus();
    }
    Frame2->setVisible(t.creditPanelShown);
}

// The window lives only for this call, and its result is read after exec returns. The session is
// used by reference and pole is passed on as given, so both must stay valid until then.
std::optional<Tender> oSubtotal_pos::ask(Session& session, const TenderInput& input, PoleDisplay* pole,
                                         std::function<void()> openCashDrawer, QWidget* parent)
{
    oSubtotal_pos window(session, input, pole, std::move(openCashDrawer), parent);
    session.interaction().exec(window);
    return window.result();
}

} // namespace kx::counter
