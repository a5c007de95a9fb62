/*
 * Runs the quarterly sales window, which prints the report shared with the monthly window or
 * writes a quarterly file. The constructor proposes a quarter from today's month and a date range
 * covering the whole chosen year, and picking a year resets that range. Creating a file checks the
 * dates, gathers the boxes and menu ticks into one request and hands it to the writer. The opener
 * may set an output folder before then; without one the data folder is used.
 */
#include "manufacturers/ui/quellfrost_window.h"

#include "common/ui/dialog_support.h"
#include "manufacturers/ui/quellfrost_edi_window.h"
#include "manufacturers/ui/window_parts.h"
#include "platform/convert.h"
#include "platform/interaction.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::manufacturers
{

// Takes a month from 1 to 12 and gives a quarter from 1 to 4. March to May give 1, June to August
// 2 and September to November 3: for August, (8 - 3) / 3 is 1 in whole numbers, plus 1 makes 2.
// The other months are caught first, as the formula would not give 4 for January or February.
int defaultQuarter(int month)
{
    if (month <= 2 || month == 12) return 4;
    return (month - 3) / 3 + 1;
}

frmSpecialReportsQuellfrost::frmSpecialReportsQuellfrost(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmSpecialReportsQuellfrost"));
    setWindowTitle(QStringLiteral("Special (Custom) Reports - Quarterly Sales "));
    auto* bar = new QMenuBar(this);
    mnuOptions = named(bar->addMenu(QStringLiteral("Options")), QStringLiteral("mnuOptions"));
    // Both ticks start off and are read only when a file is created; the printed report does not
    // use them.
    mnuDetail = tickEntry(mnuOptions, QStringLiteral("Create Detail File"), "mnuDetail");
    mnuQ1 = tickEntry(mnuOptions, QStringLiteral("Do Not Report Quarter 1"), "mnuQ1");

    Text1 = named(new QLineEdit(this), QStringLiteral("Text1"));
    Text2 = named(new QLineEdit(this), QStringLiteral("Text2"));
    Combo6 = named(new QComboBox(this), QStringLiteral("Combo6"));
    Combo4 = named(new QComboBox(this), QStringLiteral("Combo4"));
    Combo1 = named(new QComboBox(this), QStringLiteral("Combo1"));
    Combo2 = named(new QComboBox(this), QStringLiteral("Combo2"));
    Combo3 = named(new QComboBox(this), QStringLiteral("Combo3"));
    Combo5 = named(new QComboBox(this), QStringLiteral("Combo5"));
    Label5 = named(new QLabel(QStringLiteral("Status"), this), QStringLiteral("Label5"));
    Label5->hide();
    Command1 = named(new QPushButton(QStringLiteral("Print Report"), this), QStringLiteral("Command1"));
    Command3 = named(new QPushButton(QStringLiteral("Create File"), this), QStringLiteral("Command3"));
    Command2 = named(new QPushButton(QStringLiteral("Exit"), this), QStringLiteral("Command2"));

    auto* grid = new QGridLayout;
    // The order here is the order of the grid rows, counted from 0.
    const std::pair<const char*, QWidget*> rows[] = {
        {"Starting Date:", Text1},    {"Ending Date:", Text2},    {"Year:", Combo6},    {"Quarter:", Combo4},
        {"Sales Category =", Combo1}, {"Price Class  =", Combo2}, {"Vendor =", Combo3}, {"", Combo5}};
    int row = 0;
    for (const auto& [caption, widget] : rows) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
        // The caption above must use the row before this line moves it on.
        grid->addWidget(widget, row++, 1);
    }
    // Row 3 is "Quarter:", so this note stands beside it. Adding a row above that one means
    // changing the number.
    grid->addWidget(new QLabel(QStringLiteral("( For Month Breakout )"), this), 3, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addLayout(grid);
    layout->addWidget(Label5);
    layout->addLayout(common::buttonRow({Command1, Command3, Command2}));

    const QDate today = QDate::currentDate();
    Combo6->addItems({QString::number(today.year()), QString::number(today.year() - 1)});
    Combo4->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    // The list counts from 0 and quarters from 1, hence the minus 1 here and the plus 1 in
    // createFile.
    Combo4->setCurrentIndex(defaultQuarter(today.month()) - 1);
    trapErrors(session.interaction(),
               [this] { fillQuellfrostFilters(Combo1, Combo2, Combo3, m_session.mainDb()); });
    Combo5->addItems({QStringLiteral("Customers With Equipment"), QStringLiteral("All Customers")});
    // Overwrites both date boxes, including dates typed by hand. The quarter has no effect on
    // them.
    const auto wholeYear = [this] {
        Text1->setText(QStringLiteral("01/01/") + Combo6->currentText());
        Text2->setText(QStringLiteral("12/31/") + Combo6->currentText());
    };
    // The activated signal comes only from a choice by the user, so the first range is set by
    // hand. This has to follow the filling of Combo6, whose first entry, the current year, is then
    // selected.
    wholeYear();
    connect(Combo6, &QComboBox::activated, this, wholeYear);
    connect(Command3, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { createFile(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] {
        trapErrors(m_session.interaction(), [this] {
            printQuellfrostReport(
                m_session, Text1->text(), Text2->text(), Combo1->currentData().toInt(),
                Combo2->currentData().toInt(), static_cast<long>(Combo3->currentData().toLongLong()),
                Combo5->currentIndex() == 0 ? ReportCustomers::WithEquipment : ReportCustomers::All);
        });
    });
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
}

// Uses the same date check as the monthly window and returns quietly when it fails, since the user
// has already been told.
void frmSpecialReportsQuellfrost::createFile()
{
    Interaction& ui = m_session.interaction();
    const auto dates = quellfrostDates(ui, Text1, Text2);
    if (!dates) return;
    const auto& [start, end] = *dates;
    QuellfrostQuarterRequest request;
    request.start = start;
    request.end = end;
    request.category = Combo1->currentData().toInt();
    request.priceClass = Combo2->currentData().toInt();
    request.vendor = static_cast<long>(Combo3->currentData().toLongLong());
    request.quarter = Combo4->currentIndex() + 1;
    request.allCustomers = Combo5->currentIndex() != 0;
    request.detail = mnuDetail->isChecked();
    request.skipFirstQuarter = mnuQ1->isChecked();
    // Read at the moment of the run, so the opener can set outputPath at any time before it.
    request.folder = outputPath.isEmpty() ? m_session.settings.dataFolder : outputPath;
    Label5->show();
    // The data folder is passed on its own as well, whatever output folder the request names.
    const auto result = writeQuellfrostQuarter(m_session.mainDb(), request, m_session.settings.dataFolder,
                                               [this](const QString& text) { Label5->setText(text); });
    if (!result.written) {
        ui.message(QStringLiteral("No data found in this date range"), QStringLiteral("No Sales Records"));
        return;
    }
    // Reached only when a file was written, so lastRun() never holds a run without data.
    m_last = result;
    ui.message(QStringLiteral("Process Complete.\n\nFile Name: ") + result.fileName, QString());
}

} // namespace kx::manufacturers
