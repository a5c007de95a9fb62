#pragma once

#include "purchasing/ui/PORecall.h"
#include "purchasing/ui/frmPOEntry.h"
#include "support/scripted_interaction.h"

#include <QListWidget>
#include <QPushButton>

namespace kx::test
{

// "&Recall a Purchase Order" with the first PO of the recall list chosen.
inline void recallFirstPO(ScriptedInteraction& ui, purchasing::frmPOEntry& screen)
{
    ui.onDialog([](QObject& d) {
        auto& r = static_cast<purchasing::PORecall&>(d);
        r.DBList1->setCurrentRow(0);
        r.Command1->click();
        return 1;
    });
    screen.mnuRecall_Click();
}

} // namespace kx::test
