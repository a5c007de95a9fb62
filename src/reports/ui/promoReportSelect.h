#pragma once

#include "reportengine/report.h"
#include "session/session.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace kx::reports
{

// "Salesman / Vendor Item Promotion List": the items that carry promotional money, salesman money,
// vendor money or all, in the order chosen. Its opener chooses the version first. It changes no data
// and stays open after printing.
class promoReportSelect : public QDialog
{
    Q_OBJECT
public:
    // version: the place in the version list the opener chooses (PromotionVersion), -1 for none.
    promoReportSelect(Session& session, int version, QWidget* parent = nullptr);

    void print();

    QComboBox *Combo1 = nullptr, *Combo2 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;
    report::ReportControl& CrystalReport1() { return m_report; }

private:
    Session& m_session;
    report::ReportControl m_report;
};

} // namespace kx::reports
