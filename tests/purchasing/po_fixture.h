#pragma once

#include "purchasing/po_screen.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace kx::test
{

// Vendor 12 "ACME SUPPLY" (terms "NET 30", bills to vendor 77) and the PO counter at 1234.
struct POWorld : TestWorld {
    POWorld()
    {
        addVendor(main(), 12, QStringLiteral("ACME SUPPLY"),
                  {{QStringLiteral("V_Terms"), QStringLiteral("NET 30")},
                   {QStringLiteral("V_BillTo"), 77},
                   {QStringLiteral("V_Addr1"), QStringLiteral("1 MAIN ST")},
                   {QStringLiteral("V_Broker"), QStringLiteral("ACME")}});
        writeCounter(*this, common::Counter::PO, "1234   ");
    }
    std::optional<db::Row> header(long po)
    {
        return main().first(QStringLiteral("SELECT * FROM PO_Header WHERE PO_Number = :p"),
                            {{QStringLiteral(":p"), qlonglong(po)}});
    }
    int count(const char* table)
    {
        return main().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
    // A PO of the vendor dated 3/5/2004 with " transfer " terms; `orig` the PO it was split from.
    void addPO(long po, int status, long vendor = 12, long orig = 0)
    {
        purchasing::POHeader h;
        h.PO_Number = po;
        h.Primary_Vendor = vendor;
        h.PO_Status = status;
        h.Order_Date = QDate(2004, 3, 5);
        h.Terms = QStringLiteral(" transfer ");
        purchasing::addPOHeader(main(), h);
        main().execute(QStringLiteral("UPDATE PO_Header SET Orig_PO_Number = :o WHERE PO_Number = :p"),
                       {{QStringLiteral(":o"), qlonglong(orig)}, {QStringLiteral(":p"), qlonglong(po)}});
    }
    // Sets a line's ordered and received quantities, damaged, short and back-order cleared.
    void setLine(long po, long line, double ordered, double recd)
    {
        main().execute(
            QStringLiteral("UPDATE PO_Detail SET Quantity_Ordered = :q, Recd = :r, Recd_Damaged = 0, "
                           "Recd_Short = 0, Backorder = 0 WHERE PO_Number = :p AND Line_Number = :l"),
            {{QStringLiteral(":q"), ordered},
             {QStringLiteral(":r"), recd},
             {QStringLiteral(":p"), qlonglong(po)},
             {QStringLiteral(":l"), qlonglong(line)}});
    }
    void addLine(long po, long line, long item, const db::Row& more = {})
    {
        main().insert(QStringLiteral("PO_Detail"),
                      test::withFields({{QStringLiteral("PO_Number"), qlonglong(po)},
                                        {QStringLiteral("Line_Number"), qlonglong(line)},
                                        {QStringLiteral("Item_Number"), qlonglong(item)}},
                                       more));
    }
    // A line received in full: `recd` of `pack` at `cost`, as many ordered.
    void addReceived(long po, long line, long item, double recd, double pack, double cost,
                     const db::Row& more = {})
    {
        addLine(po, line, item,
                test::withFields({{QStringLiteral("Quantity_Ordered"), recd},
                                  {QStringLiteral("Recd"), recd},
                                  {QStringLiteral("Pack"), pack},
                                  {QStringLiteral("Cost"), cost}},
                                 more));
    }
};

// What another workstation gets when it tries to hold the PO: "ready" when it holds it, "error 3260"
// while this one does.
inline QByteArray otherWorkstationHolds(TestWorld& w, long po)
{
    QProcess p;
    p.start(helperProgram(), {QStringLiteral("hold-record"), w.mainDbPath(), QStringLiteral("PO_Header"),
                              QString::number(po)});
    EXPECT_TRUE(p.waitForStarted(5000));
    EXPECT_TRUE(p.waitForReadyRead(10000));
    const QByteArray said = p.readLine().trimmed();
    p.kill();
    p.waitForFinished(5000);
    return said;
}

} // namespace kx::test
