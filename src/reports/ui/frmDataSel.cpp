#include "reports/ui/frmDataSel.h"

#include "platform/convert.h"
#include "platform/db.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kx::reports
{

RangePick::RangePick(const QString& title, const QStringList& entries, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RangePick"));
    setWindowTitle(title);
    auto* v = new QVBoxLayout(this);
    List1 = named(new QListWidget(this), "List1");
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    List1->addItems(entries);
    v->addWidget(List1);
    auto* row = new QHBoxLayout;
    cmdOK = named(new QPushButton(QStringLiteral("OK"), this), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel");
    cmdOK->setDefault(true);
    row->addStretch();
    row->addWidget(cmdOK);
    row->addWidget(cmdCancel);
    v->addLayout(row);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(List1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

std::optional<std::pair<QString, QString>> RangePick::chosen() const
{
    int first = -1, last = -1;
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->isSelected()) {
            if (first < 0) first = i;
            last = i;
        }
    if (first < 0) return std::nullopt;
    return std::make_pair(List1->item(first)->text(), List1->item(last)->text());
}

frmDataSel::frmDataSel(Session& session, QWidget* parent) : SelectionScreen(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmDataSel"));
    setWindowTitle(QStringLiteral("Data Selection"));
    auto* g = new QGridLayout(this);
    optAll = named(new QRadioButton(QStringLiteral("Select All Records"), this), "optAll");
    optSpecific = named(new QRadioButton(QStringLiteral("Select Specific Records"), this), "optSpecific");
    optAll->setChecked(true);
    g->addWidget(optAll, 0, 0, 1, 2);
    g->addWidget(optSpecific, 0, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("From"), this), 1, 1);
    g->addWidget(new QLabel(QStringLiteral("To"), this), 1, 2);
    int row = 2;
    auto pair = [&](const char* caption, QLineEdit*& from, const char* fromName, QLineEdit*& to, const char* toName,
                    const QString& a, const QString& b) {
        from = named(new QLineEdit(a, this), fromName);
        to = named(new QLineEdit(b, this), toName);
        g->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
        g->addWidget(from, row, 1);
        g->addWidget(to, row, 2);
        ++row;
    };
    pair("Vendor", txtFromVend, "txtFromVend", txtToVend, "txtToVend", QStringLiteral("0"), QStringLiteral("999999"));
    pair("Price Class", txtFromClass, "txtFromClass", txtToClass, "txtToClass", QStringLiteral("1"), QStringLiteral("999"));
    pair("Customer", txtFromCust, "txtFromCust", txtToCust, "txtToCust", QStringLiteral("0"), QStringLiteral("999999"));
    pair("Salesperson", txtFromSales, "txtFromSales", txtToSales, "txtToSales", QStringLiteral("1"), QStringLiteral("30"));
    pair("Sales Category", txtFromCat, "txtFromCat", txtToCat, "txtToCat", QStringLiteral("1"), QStringLiteral("12"));
    pair("Item Sort", txtFromSeq, "txtFromSeq", txtToSeq, "txtToSeq", QStringLiteral("0"), QStringLiteral("9999999"));
    pair("Date", txtFromDate, "txtFromDate", txtToDate, "txtToDate", QStringLiteral("01/01/1900"),
         QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    Combo1 = named(new QComboBox(this), "Combo1");
    g->addWidget(new QLabel(QStringLiteral("State"), this), row, 0);
    g->addWidget(Combo1, row++, 1);
    cmdCust = named(new QPushButton(QStringLiteral("Lookup Customer"), this), "cmdCust");
    cmdClass = named(new QPushButton(QStringLiteral("Lookup Class"), this), "cmdClass");
    cmdReturn = named(new QPushButton(QStringLiteral("Return Using Selected Criteria"), this), "cmdReturn");
    g->addWidget(cmdCust, row, 0);
    g->addWidget(cmdClass, row, 1);
    g->addWidget(cmdReturn, row, 2);
    trapErrors(m_session.interaction(), [this] { Combo1->addItems(QStringList{QStringLiteral("All")} + statesOfFile(m_session.settings.dataFolder)); });
    connect(cmdCust, &QPushButton::clicked, this, [this] { lookup(true); });
    connect(cmdClass, &QPushButton::clicked, this, [this] { lookup(false); });
    connect(cmdReturn, &QPushButton::clicked, this, &QDialog::accept);
}

void frmDataSel::lookup(bool customers)
{
    optSpecific->setChecked(true);
    SelectionLists lists;
    if (!trapErrors(m_session.interaction(),
                    [&] { lists = loadSelectionLists(m_session.mainDb(), m_session.settings.dataFolder); }))
        return;
    // The customer list without its three "all" entries; the class list without its "all" entry and
    // without "Multiple Selections".
    QStringList entries;
    const common::CodeList& source = customers ? lists.customers : lists.priceClasses;
    for (const common::CodeEntry& e : source)
        if (e.code >= 0) entries << e.text;
    RangePick pick(customers ? QStringLiteral("Customer Selection") : QStringLiteral("Class Selection"), entries, this);
    if (m_session.interaction().exec(pick) != QDialog::Accepted) return;
    const auto chosen = pick.chosen();
    if (!chosen) return;
    if (customers) {
        txtFromCust->setText(numberAfterLastColon(chosen->first));
        txtToCust->setText(numberAfterLastColon(chosen->second));
    } else {
        txtFromClass->setText(numberBeforeFirstColon(chosen->first));
        txtToClass->setText(numberBeforeFirstColon(chosen->second));
    }
}

ReportSelection frmDataSel::selection() const
{
    ReportSelection s;
    const struct {
        NumberRange* range;
        const QLineEdit *from, *to;
        const char *fromCaption, *toCaption;
    } boxes[] = {
        {&s.customers, txtFromCust, txtToCust, "From Customer", "To Customer"},
        {&s.salesmen, txtFromSales, txtToSales, "From Salesman", "To Salesman"},
        {&s.categories, txtFromCat, txtToCat, "From Category", "To Category"},
        {&s.classes, txtFromClass, txtToClass, "From Class", "To Class"},
        {&s.vendors, txtFromVend, txtToVend, "From Vendor", "To Vendor"},
        {&s.sortNumbers, txtFromSeq, txtToSeq, "From Sort #", "To Sort #"},
    };
    for (const auto& b : boxes) {
        b.range->from = rangeNumber(s, QString::fromLatin1(b.fromCaption), b.from->text(), b.range->from);
        b.range->to = rangeNumber(s, QString::fromLatin1(b.toCaption), b.to->text(), b.range->to);
    }
    s.fromDate = boxDate(s, QStringLiteral("From Date"), txtFromDate->text(), true);
    s.toDate = boxDate(s, QStringLiteral("To Date"), txtToDate->text(), false);
    s.state = Combo1->currentText().isEmpty() ? QStringLiteral("All") : Combo1->currentText();
    return s;
}

} // namespace kx::reports
