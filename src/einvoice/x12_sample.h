#pragma once

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>

// The development sample of the X12 810 interchange: one invoice of one line from built-in values,
// laid out segment by segment as the partners' e-invoice files are, with the frozen-food firm
// Quellfrost as the sender. It reads no database, option or setting.
namespace kx::einvoice
{

struct Edi810Sample {
    QChar elementSeparator = u'*';
    QChar segmentTerminator = u'~';
    QString IXSenderIDQ = QStringLiteral("ZZ");
    QString IXSenderID = QStringLiteral("QUELLFROST     "); // stored 15 wide
    QString IXRcvrIDQ = QStringLiteral("08");
    QString IXRcvrID = QStringLiteral("6112390050     "); // stored 15 wide
    std::int64_t TransCounter = 417;
    std::int64_t GSCounter = 1;
    QString GSSenderID = QStringLiteral("QUELLFROST");
    QString GSRcvrID = QStringLiteral("6112390050");
    std::int64_t groupControlNumber = 1;
    std::int64_t GsTrans = 1;
    std::int64_t TransactionSets = 1;
    QDate invoice_date = QDate(2026, 3, 5);
    std::int64_t invoice_no = 104233;
    QDate delivery_date = QDate(2026, 3, 6);
    std::int64_t Customer_PO = 55871;
    QString transactionType = QStringLiteral("DI");
    QString C_StoreName = QStringLiteral("CORNER FOODS #12");
    QString C_StoreIDQ = QStringLiteral("ZZ");
    QString C_StoreID = QStringLiteral("0012");
    QString C_StoreAddr = QStringLiteral("415 ELM STREET");
    QString C_StoreAddr2 = QStringLiteral("ADDRESS LINE 2");
    QString C_StoreCity = QStringLiteral("SPRINGFIELD");
    QString C_StoreSt = QStringLiteral("IL");
    QString C_StoreZip = QStringLiteral("62704");
    QString C_StoreC = QStringLiteral("USA");
    QString distributorName = QStringLiteral("QUELLFROST FROZEN FOODS");
    QString distributorIDQ = QStringLiteral("ZZ");
    QString distributorID = QStringLiteral("QUELLFROST");
    std::int64_t INV_Line = 1;
    std::int64_t INV_Qty = 1;
    QString unitOfMeasure = QStringLiteral("CA");
    double INV_Price = 24.5;
    QString productIDQ = QStringLiteral("UK");
    std::int64_t item_upc = 4112300157;
    QString item_desc = QStringLiteral("VANILLA ICE CREAM 12/16 OZ");
    std::int64_t INV_UnitsPerCase = 12;
    double invoice_total = 24.5;
    std::int64_t INV_TTLLines = 1;
};

// The interchange: one run of segments from ISA to the IEA terminator, without line breaks. Every
// date and time in it comes from `at`.
QString edi810SampleText(const Edi810Sample& sample, const QDateTime& at);

// "810_Quellfrost_" yymmdd HHMM ".txt" in the folder.
QString edi810SampleFileName(const QString& folder, const QDateTime& at);

// Writes the interchange as single-byte text into its file in the folder, replacing a file of the
// same minute. Returns the file's path.
QString writeEdi810Sample(const QString& folder, const Edi810Sample& sample, const QDateTime& at);

} // namespace kx::einvoice
