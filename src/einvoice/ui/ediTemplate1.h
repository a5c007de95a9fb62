#pragma once

#include "einvoice/ui/sample_file_window.h"
#include "einvoice/x12_sample.h"

#include <QDateTime>
#include <functional>

namespace kx::einvoice
{

// "EDI TEMPLATE FOR 810 INVOICE (for development)": writes the sample 810 interchange, one file for
// each minute it is pressed in.
class ediTemplate1 : public SampleFileWindow
{
    Q_OBJECT
public:
    explicit ediTemplate1(Session& session, QWidget* parent = nullptr);

    Edi810Sample sample; // as loaded
    QDateTime TransactionDate;
    QString eInvoiceFile; // the file the last press wrote
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };

private:
    void write(const QString& folder) override;
};

} // namespace kx::einvoice
