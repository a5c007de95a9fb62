#pragma once

#include "orderimport/ui/Ord_Input.h"

class QGroupBox;
class QTableWidget;

namespace kx::orderimport
{

// The quantity grid beside the customer's posted purchases of the item under the cursor; with "Only
// Display Items w/History" only items the customer has bought. No contract restriction, no vendor
// sort and no units rule of the available-quantity check.
class Ord_InputH : public Ord_Input
{
    Q_OBJECT
public:
    Ord_InputH(Session& session, const QuickEntryInput& input, QWidget* parent = nullptr);

    QGroupBox* Frame3 = nullptr;
    QTableWidget* DBGrid2 = nullptr;

protected:
    void rowEntered(int row) override;
    void filled(int rows) override;
};

} // namespace kx::orderimport
