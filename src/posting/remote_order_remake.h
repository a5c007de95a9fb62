#pragma once

#include "db/db.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

namespace kx
{
class Interaction;
}

namespace kx::orderimport
{
class RemoteOrderWriter;
}

namespace kx::posting
{

// Where a remade order file takes its lines from: a posted (updated) invoice, or an order still open.
enum class RemakeSource { UpdatedInvoice, OpenOrder };

// The entries of "Create Remote Order File From Updated Invoice", as typed.
struct RemakeRequest {
    RemakeSource source = RemakeSource::UpdatedInvoice;
    QString number;   // the invoice number, or the order number of an open order
    QString customer; // written into the header as typed
    QString date;     // the invoice date, month/day/year (not read for an open order)
    bool quantityShipped = false;
    bool credit = false;        // "Create as 'CREDIT'": quantities negated
    bool returnToStock = true;  // with a credit: the header's message marks the lines as returned
    bool complete() const;      // all entries filled in
};

// createOrderDetail: the open order's lines as detail lines of a remade file. Returns the lines written.
std::int32_t createOrderDetail(db::Database& db, orderimport::RemoteOrderWriter& out, std::int32_t order,
                               bool quantityShipped, bool credit);

// The remote order file (customer number zero-padded, source digit 1) in the data folder; its path, or
// nothing when no line matched ("No invoice was found matching this criteria.") or writing failed
// (told titled "Create Order - Error:" and the number; the lines so far stay without "EOF").
std::optional<QString> createRemoteOrderFile(db::Database& db, Interaction& ui, const QString& dataFolder,
                                         const RemakeRequest& request,
                                         const QDateTime& now = QDateTime::currentDateTime());

} // namespace kx::posting
