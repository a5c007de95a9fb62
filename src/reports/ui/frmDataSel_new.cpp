#include "reports/ui/frmDataSel_new.h"

#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "reports/ui/frmDataSel.h"
#include "session/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kx::reports
{

frmDataSel_new::frmDataSel_new(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmDataSel_new"));
    setWindowTitle(QStringLiteral("Data Selection"));
    auto* g = new QGridLayout(this);
    int row = 0;
    auto list = [&](const char* caption, const char* name, QLabel** label = nullptr) {
        auto* c = named(new QComboBox(this), name);
        auto* l = new QLabel(QString::fromLatin1(caption), this);
        if (label) *label = l;
        g->addWidget(l, row, 0);
        g->addWidget(c, row++, 1, 1, 2);
        return c;
    };
    Combo3 = list("Vendor", "Combo3");
    Combo6 = list("Price Class", "Combo6");
    Combo7 = list("Customer", "Combo7");
    Combo4 = list("Salesperson", "Combo4");
    Combo5 = list("Sales Category", "Combo5");
    Combo8 = list("Customer Route", "Combo8", &Label3);
    Label3->setObjectName(QStringLiteral("Label3"));
    Combo9 = list("Class of Trade", "Combo9");
    Combo1 = list("State", "Combo1");
    Combo12 = list("State Tax Code", "Combo12");
    Combo13 = list("County", "Combo13");
    Combo14 = list("City", "Combo14");
    Check2 = named(new QCheckBox(QStringLiteral("Include 'Inactive'"), this), "Check2");
    g->addWidget(Check2, row++, 1);
    auto pair = [&](const char* caption, QLineEdit*& from, const char* fromName, QLineEdit*& to, const char* toName,
                    const QString& a, const QString& b) {
        from = named(new QLineEdit(a, this), fromName);
        to = named(new QLineEdit(b, this), toName);
        g->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
        g->addWidget(from, row, 1);
        g->addWidget(to, row++, 2);
    };
    pair("Item Sort", txtFromSeq, "txtFromSeq", txtToSeq, "txtToSeq", QStringLiteral("0"), QStringLiteral("9999999"));
    pair("Date", txtFromDate, "txtFromDate", txtToDate, "txtToDate", QStringLiteral("Earliest"),
         QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    cmdCust = named(new QPushButton(QStringLiteral("Lookup Customer"), this), "cmdCust");
    cmdReturn = named(new QPushButton(QStringLiteral("Return Using Selected Criteria"), this), "cmdReturn");
    g->addWidget(cmdCust, row, 0);
    g->addWidget(cmdReturn, row, 2);
    // The route list and the inactive-items box show only where the report window asks for them.
    Label3->hide();
    Combo8->hide();
    Check2->hide();
    trapErrors(m_session.interaction(), [this] {
        const SelectionLists l = loadSelectionLists(m_session.mainDb());
        Combo3->addItems(l.vendors);
        Combo6->addItems(l.priceClasses);
        Combo7->addItems(l.customers);
        Combo4->addItems(l.salesmen);
        Combo5->addItems(l.categories);
        Combo8->addItems(l.routes);
        Combo9->addItems(l.tradeClasses);
        Combo1->addItems(l.states);
        for (const common::CodeEntry& e : l.taxCodes)
            Combo12->addItem(e.text, static_cast<qlonglong>(e.code));
        loadCountyAndCity();
    });
    connect(Combo12, &QComboBox::activated, this,
            [this] { trapErrors(m_session.interaction(), [this] { loadCountyAndCity(); }); });
    connect(cmdCust, &QPushButton::clicked, this, &frmDataSel_new::lookupCustomer);
    connect(cmdReturn, &QPushButton::clicked, this, &QDialog::accept);
}

// The county and city lists belong to the chosen state tax code; each rebuild chooses "All".
void frmDataSel_new::loadCountyAndCity()
{
    const long state = Combo12->currentIndex() < 0 ? -1 : static_cast<long>(Combo12->currentData().toLongLong());
    const bool expanded = m_session.settings.otpTaxModel == 2;
    for (auto [list, which] : {std::pair{Combo13, common::LocalTax::County}, {Combo14, common::LocalTax::City}}) {
        list->clear();
        for (const common::CodeEntry& e : localTaxCodes(m_session.mainDb(), which, state, expanded))
            list->addItem(e.text, static_cast<qlonglong>(e.code));
        list->setCurrentIndex(0);
        list->setEnabled(true);
    }
}

void frmDataSel_new::lookupCustomer()
{
    QStringList entries;
    for (int i = 3; i < Combo7->count(); ++i)
        entries << Combo7->itemText(i);
    RangePick pick(QStringLiteral("Customer Selection"), entries, this);
    if (m_session.interaction().exec(pick) != QDialog::Accepted) return;
    if (const auto chosen = pick.chosen()) Combo7->setCurrentIndex(Combo7->findText(chosen->first));
}

DataSelection frmDataSel_new::selection() const
{
    DataSelection s;
    s.newerScreen = true;
    // Each entry stands for the number it shows, wherever it stands in its list.
    if (Combo3->currentIndex() > 0) s.vendFrom = s.vendTo = numberAfterLastColon(Combo3->currentText());
    // "Multiple Selections" names no one class or category: the range stays whole.
    if (Combo6->currentIndex() > 0 && Combo6->currentText() != multipleSelections())
        s.classFrom = s.classTo = numberBeforeFirstColon(Combo6->currentText());
    const int customer = Combo7->currentIndex();
    if (customer >= 3) s.custFrom = s.custTo = numberAfterLastColon(Combo7->currentText());
    else s.customerStatus = customer < 0 ? 0 : customer;
    if (Combo4->currentIndex() > 0) s.salesFrom = s.salesTo = numberBeforeFirstColon(Combo4->currentText());
    if (Combo5->currentIndex() > 0 && Combo5->currentText() != multipleSelections())
        s.catFrom = s.catTo = numberBeforeFirstColon(Combo5->currentText());
    if (Combo8->currentIndex() > 0) s.route = Combo8->currentText().section(QLatin1Char(':'), 0, 0).trimmed();
    if (Combo9->currentIndex() > 0) s.tradeClass = Combo9->currentText().section(QLatin1Char(':'), 0, 0).trimmed();
    s.includeInactiveItems = Check2->isChecked();
    s.seqFrom = txtFromSeq->text().trimmed();
    s.seqTo = txtToSeq->text().trimmed();
    const QString from = txtFromDate->text().trimmed();
    s.dateFrom = from.compare(QLatin1String("Earliest"), Qt::CaseInsensitive) == 0 ? QStringLiteral("01/01/1900") : from;
    s.dateTo = txtToDate->text().trimmed();
    s.state = Combo1->currentIndex() > 0 ? Combo1->currentText() : QStringLiteral("All");
    s.savedPriceClassSelection = loadPcat;
    const auto code = [](const QComboBox* c) { return c->currentIndex() < 0 ? -1 : c->currentData().toInt(); };
    s.taxCodeFilter = code(Combo12);
    s.field01Filter = code(Combo13);
    s.field02Filter = code(Combo14);
    return s;
}

} // namespace kx::reports
