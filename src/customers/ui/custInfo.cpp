/*
 * Shows one customer's record read-only, with the balance, credit limit, ageing buckets and, when
 * markup flags are set, the pricing level. build() makes the controls once and refresh() fills
 * them from the database, first from the constructor and again whenever the window becomes active,
 * so changes made elsewhere meanwhile appear. The opener's name in m_fromWhere decides whether
 * receivables are read.
 */
#include "customers/ui/custInfo.h"

#include "customers/customer_info.h"
#include "customers/customer_record.h"
#include "platform/convert.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::customers
{

namespace
{
// The boxes in their control order and the field each shows.
const char* const kFields[12] = {"C_Number",         "C_Name",  "C_Phone", "C_Fax",
                                 "C_CoName",         "C_City",  "C_State", "C_Zip",
                                 "C_SalesTaxNumber", "C_CigtLicenseNumber", "C_Address", "C_Terms"};
} // namespace

custInfo::custInfo(Session& session, long cNumber, const QString& fromWhere, QWidget* parent)
    : QDialog(parent), m_session(session), m_number(cNumber), m_fromWhere(fromWhere)
{
    setObjectName(QStringLiteral("custInfo"));
    setWindowTitle(QStringLiteral("Customer Information"));
    build();
    refresh();
}

void custInfo::build()
{
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // The index ties each box to the field at the same place in kFields, while its position on
    // screen is set separately below: Text1[4] shows C_CoName and stands in the third row.
    for (int i = 0; i < 12; ++i) {
        Text1[i] = named(new QLineEdit(this), QStringLiteral("Text1_%1").arg(i));
        Text1[i]->setReadOnly(true);
    }
    // The caption goes in column col and the box in col + 1, so the fax line, with row 1 and col
    // 2, has its box in column 3. An empty caption adds no label.
    auto line = [&](int row, const char* caption, QWidget* box, int col = 0) {
        if (*caption) grid->addWidget(new QLabel(QString::fromLatin1(caption), this), row, col, Qt::AlignRight);
        grid->addWidget(box, row, col + 1);
    };
    line(0, "", Text1[0]);
    line(1, "", Text1[1]);
    line(2, "", Text1[4]);
    line(3, "", Text1[10]);
    auto* cityLine = new QHBoxLayout;
    cityLine->addWidget(Text1[5]);
    cityLine->addWidget(Text1[6]);
    cityLine->addWidget(Text1[7]);
    grid->addLayout(cityLine, 4, 1);
    line(0, "Phone Number:", Text1[2], 2);
    line(1, "Fax Number:", Text1[3], 2);
    line(2, "Sales Tax #:", Text1[8], 2);
    line(3, "Cigt Tax #:", Text1[9], 2);
    line(4, "Terms:", Text1[11], 2);
    Text2 = named(new QLineEdit(this), "Text2");
    Text3 = named(new QLineEdit(this), "Text3");
    for (QLineEdit* e : {Text2, Text3}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
    }
    line(5, "Total Balance Due:", Text2, 2);
    line(6, "Credit Limit:", Text3, 2);
    outer->addLayout(grid);

    Text4 = named(new QPlainTextEdit(this), "Text4");
    Text4->setReadOnly(true);
    Text4->setMaximumHeight(60);
    outer->addWidget(Text4);

    // The amounts are laid out in fixed-width text, so they line up as they did.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* buckets = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        Label9[i] = named(new QLabel(ageingHeading(i), this), QStringLiteral("Label9_%1").arg(i));
        Label8[i] = named(new QLabel(this), QStringLiteral("Label8_%1").arg(i));
        Label8[i]->setFont(fixed);
        Label9[i]->setAlignment(Qt::AlignCenter);
        Label8[i]->setAlignment(Qt::AlignRight);
        buckets->addWidget(Label9[i], 0, i);
        buckets->addWidget(Label8[i], 1, i);
    }
    outer->addLayout(buckets);

    Shape2 = named(new QFrame(this), "Shape2");
    Shape2->setFrameShape(QFrame::Box);
    auto* shape = new QHBoxLayout(Shape2);
    Label10 = named(new QLabel(QStringLiteral("PRICING LEVEL = "), Shape2), "Label10");
    shape->addWidget(Label10);
    // Stays hidden until refresh() finds markup flags in the settings.
    Shape2->hide();
    Label10->hide();
    outer->addWidget(Shape2);

    Command1 = named(new QPushButton(QStringLiteral("&OK"), this), "Command1");
    Command1->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    outer->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

// A customer that is not found is no error: the boxes go blank, the credit limit is a default
// Currency and the price level is 0. An error thrown partway leaves the later controls as they
// were.
void custInfo::refresh()
{
    trapErrors(m_session.interaction(), [&] {
        db::Database& db = m_session.mainDb();
        const auto row = loadCustomer(db, m_number);
        for (int i = 0; i < 12; ++i)
            Text1[i]->setText(row ? fieldText(*row, QString::fromLatin1(kFields[i])) : QString());
        Text4->setPlainText(row ? fieldText(*row, QStringLiteral("C_Memo")) : QString());
        // For other openers this keeps its defaults, and the balance and buckets are shown from
        // them.
        Ageing a;
        // Only the two openers that hold the receivables read them.
        if (m_fromWhere == QLatin1String("ORDERS") || m_fromWhere == QLatin1String("AR"))
            a = ageReceivables(db, m_number, row ? daysTilDueOf(*row) : 0, QDate::currentDate());
        Text2->setText(balanceText(a.total));
        Text3->setText(balanceText(row ? Currency::fromVariant(row->value(QStringLiteral("Credit_Limit")))
                                       : Currency()));
        // kAgeingBuckets must not exceed the five labels that build() makes.
        for (int i = 0; i < kAgeingBuckets; ++i)
            Label8[i]->setText(bucketText(a.buckets[i]));
        // Returns from the lambda once everything else is filled, so a new field that does not
        // depend on the markup flags has to be set above this line.
        if (m_session.settings.markupFlags.isEmpty()) return;
        Label10->setText(
            priceLevelText(row ? value::toLong(row->value(QStringLiteral("PriceLevel_Default")), 0) : 0));
        Label10->show();
        Shape2->show();
    });
}

// Activation also follows the return from another window, so the data is reread then. The event
// still goes on to QDialog for its own handling.
bool custInfo::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) refresh();
    return QDialog::event(e);
}

// The window is a local object, so it is gone when the call returns.
void showCustomerInformation(QWidget* parent, Session& session, long cNumber, const QString& fromWhere)
{
    custInfo window(session, cNumber, fromWhere, parent);
    session.interaction().exec(window);
}

} // namespace kx::customers
