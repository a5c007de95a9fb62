#pragma once

#include "reportengine/report.h"
#include "purchasing/po_repository.h"
#include "session/session.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace kx::purchasing
{

// The report files of the purchasing screen, in the data folder.
QString purchaseOrderReportFile(const Settings& s, const POHeader& header);
QString warehouseReportFile(const Settings& s);
QString postingReportFile(const Settings& s);
QString pendingDollarsReportFile(const Settings& s, bool byVendor);

// Sort slots 0 and 1 of the order and posting reports by the print order (poPrintChoice).
std::array<QString, 2> poPrintSortFields(int printChoice);

// The bill-to formulas of a PO: the bill-to vendor's name, two address lines and "city  state  zip", or
// all four empty when the PO is a direct shipment or bills to no vendor on file.
std::array<QString, 4> billToFormulas(db::Database& main, const POHeader& header);

// receivingText='POSTING DATE:  03/03/2024'
QString postingDateFormula(const QDate& poDate);

// The report controls sets of the purchase order, the warehouse copy and the receiving / posting report.
void setUpPurchaseOrder(report::ReportControl& control, const Settings& s, db::Database& main,
                        const POHeader& header, int printChoice);
// Leaves the sort slots as the last order or posting print set them.
void setUpWarehouseCopy(report::ReportControl& control, const Settings& s, long po);
void setUpPosting(report::ReportControl& control, const Settings& s, long po, const QDate& poDate,
                  int printChoice);

// The common print step of the PO reports: the report name when asked for, then the run. A failure
// shows "A printer error has occurred. Recall the order and try printing it again."; false then.
bool printPOReport(Session& session, report::ReportControl& control);
// The pending-purchase reports' print step, whose failure is the shared "An error occurred during
// printing.".
bool printPendingDollars(Session& session, report::ReportControl& control, bool byVendor);

// Writes PO_Status of the PO; a kx::Error when the row cannot be written (held or changed elsewhere).
void updateStatus(db::Database& main, long po, int status);
// "Error updating PO Status." titled "Error Number: " and the failure's number.
void showStatusError(Interaction& ui, const Error& e);

} // namespace kx::purchasing
