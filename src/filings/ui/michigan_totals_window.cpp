/*
 * Offers two printed reports, a summary and an OTP detail, for a period fixed when the window is
 * built. A button builds its report from the data folder and hands it to printMichiganReport, so
 * the figures appear in the reports and not in the window.
 */
#include "filings/ui/michigan_totals_window.h"

#include "common/ui/dialog_support.h"
#include "filings/michigan/michigan_reports.h"
#include "session/session.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::filings
{

// The dates and the category text are kept as copies, so the reports stay with the run they were
// opened for. The session is held by reference and must outlive the window.
MI_DisplayTotal::MI_DisplayTotal(Session& session, const QDate& startDate, const QDate& endDate,
                                 const QString& strCatSelect2, QWidget* parent)
    : QDialog(parent), m_session(session), m_start(startDate), m_end(endDate), m_strCatSelect2(strCatSelect2)
{
    setObjectName(QStringLiteral("MI_DisplayTotal"));
    setWindowTitle(QStringLiteral("MI Reporting Totals"));
    Command1 = named(new QPushButton(QStringLiteral("Print Summary"), this), "Command1");
    Command3 = named(new QPushButton(QStringLiteral("Print OTP Detail"), this), "Command3");
    Command2 = named(new QPushButton(QStringLiteral("Exit"), this), "Command2");
    Frame1 = named(new QGroupBox(this), "Frame1");
    Text1 = named(new QLineEdit(Frame1), "Text1");
    (new QVBoxLayout(Frame1))->addWidget(Text1);
    Frame1->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Command1);
    layout->addWidget(Command3);
    layout->addWidget(Frame1);
    layout->addLayout(common::buttonRow({Command2}));

    connect(Command1, &QPushButton::clicked, this, [this] {
        printMichiganReport(m_session, michiganSummaryReport(m_session.settings.dataFolder, m_start, m_end));
    });
    // The category selection narrows this report only; the summary is built from the period alone.
    connect(Command3, &QPushButton::clicked, this, [this] {
        printMichiganReport(m_session, michiganOtpDetailReport(m_session.settings.dataFolder, m_start, m_end,
                                                               m_strCatSelect2));
    });
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace kx::filings
