#pragma once

#include "einvoice/data_service_sample.h"
#include "einvoice/ui/sample_file_window.h"

namespace kx::einvoice
{

// "EdiTemplate": writes the sample data-service file "Infotest.txt", with ruler lines above each
// record; every press writes the whole file again.
class EdiTemplate : public SampleFileWindow
{
    Q_OBJECT
public:
    explicit EdiTemplate(Session& session, QWidget* parent = nullptr);

    DataServiceSample sample; // as loaded

private:
    void write(const QString& folder) override;
};

} // namespace kx::einvoice
