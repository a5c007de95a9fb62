#pragma once

#include "platform/error.h"

#include <QString>

namespace kx
{
class Session;
} // namespace kx

namespace kx::orders
{

struct OrderScreenConfig;

// The printers and the e-invoice preparation the order screen's start-up calls, injected so that tests
// replace them; the invoicing and e-invoice areas implement them.

class OrderPrinterSetup
{
public:
    virtual ~OrderPrinterSetup() = default;
    // Points the screen's invoice, pick-list and label printing at the workstation's printers. Tells
    // its own failures and answers false then.
    virtual bool setPrinter(Session& session, const OrderScreenConfig& config) = 0;
};

class EInvoicePreparation
{
public:
    virtual ~EInvoicePreparation() = default;
    virtual void EDI_Initialize(Session& session, const OrderScreenConfig& config) = 0;
};

// The box a printer set-up that failed shows: the workstation's printer settings are wrong.
void tellPrinterSetupError(Session& session, const Error& e);

// Printers for a screen run without hardware, as the tests run it: they resolve to the workstation's
// invoice printer or else the built-in PDF printer.
class PdfPrinterSetup : public OrderPrinterSetup
{
public:
    bool setPrinter(Session& session, const OrderScreenConfig& config) override;
    QString invoicePrinter; // the device chosen
};

} // namespace kx::orders
