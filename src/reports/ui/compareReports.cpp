#include "reports/ui/compareReports.h"

#include "common/ui/dialog_support.h"
#include "reports/comparative_reports.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::reports
{

using common::named;

compareReports::compareReports(Session&, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("compareReports"));
    setWindowTitle(QStringLiteral("Compare Reports"));
    auto* outer = new QVBoxLayout(this);
    auto* periods = new QGroupBox(QStringLiteral("COMPARE: "), this);
    auto* grid = new QGridLayout(periods);
    const QStringList years = comparisonYears(QDate::currentDate());
    const auto list = [&](const char* name, const QStringList& entries) {
        auto* box = named(new QComboBox(periods), name);
        box->addItems(entries);
        box->setCurrentIndex(0);
        return box;
    };
    Combo3 = list("Combo3", comparePeriodTexts());
    Combo1 = list("Combo1", years);
    Combo4 = list("Combo4", comparePeriodTexts());
    Combo2 = list("Combo2", years);
    grid->addWidget(Combo3, 0, 0);
    grid->addWidget(Combo1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("TO"), periods), 1, 0, 1, 2, Qt::AlignCenter);
    grid->addWidget(Combo4, 2, 0);
    grid->addWidget(Combo2, 2, 1);
    outer->addWidget(periods);
    auto* reports = new QGroupBox(this);
    auto* reportRow = new QVBoxLayout(reports);
    Combo5 = named(new QComboBox(reports), "Combo5");
    Combo5->addItem(QStringLiteral("Select A Report"));
    reportRow->addWidget(Combo5);
    outer->addWidget(reports);
    Command1 = named(new QPushButton(QStringLiteral("Print"), this), "Command1");
    Command1->setDefault(true);
    Command2 = named(new QPushButton(QStringLiteral("Exit"), this), "Command2");
    outer->addLayout(common::buttonRow({Command1, Command2}));
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace kx::reports
