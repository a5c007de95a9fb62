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
    void addLine(long po, long line, long item)
    {
        main().insert(QStringLiteral("PO_Detail"), {{QStringLiteral("PO_Number"), qlonglong(po)},
                                                    {QStringLiteral("Line_Number"), qlonglong(line)},
                                                    {QStringLiteral("Item_Number"), qlonglong(item)}});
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
