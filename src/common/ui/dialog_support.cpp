#include "common/ui/dialog_support.h"

#include "session/session.h"
#include "platform/print.h"
#include "platform/report.h"

#include <QHBoxLayout>
#include <QWidget>

namespace kx::common
{

QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* b : buttons)
        row->addWidget(b);
    return row;
}

bool printOrTell(Session& session, const PageSource& pages, const QString& deviceName)
{
    try {
        print::printPages(session.printers(), pages, deviceName, 1, session.settings.dataFolder);
        return true;
    } catch (const Error& e) {
        report::showPrintError(session.interaction(), e.number());
        return false;
    }
}

} // namespace kx::common
