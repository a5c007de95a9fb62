#include "admin/counter_editor.h"

#include "common/convert.h"

namespace kx::admin {

using app::Counter;

const std::array<CounterLine, 5>& counterLines()
{
    static const std::array<CounterLine, 5> lines{{{Counter::Order, QStringLiteral("Last Order Number:")},
                                                   {Counter::Invoice, QStringLiteral("Last Invoice Number:")},
                                                   {Counter::PO, QStringLiteral("Last PO Number:")},
                                                   {Counter::AR, QStringLiteral("Last AR Tracking Number:")},
                                                   {Counter::QB, QStringLiteral("Last QB Reference Number:")}}};
    return lines;
}

namespace {
void fileError(Interaction& ui, Counter c, const Error& e)
{
    ui.message(e.description(), QStringLiteral("Error Accessing File ") + app::counterFileName(c), Buttons::Ok);
}
} // namespace

void getValues(const QString& dataFolder, Interaction& ui, std::array<QString, 5>& boxes)
{
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Counter c = counterLines()[i].counter;
        try {
            boxes[i] = QString::number(app::readCounter(dataFolder, c));
        } catch (const Error& e) {
            fileError(ui, c, e);
        }
    }
}

void setValues(const QString& dataFolder, Interaction& ui, const std::array<QString, 5>& boxes)
{
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Counter c = counterLines()[i].counter;
        if (!common::isNumeric(boxes[i])) {
            ui.message(QStringLiteral("Nonnumeric Data. Counter %1 Was Not Set").arg(i + 1),
                       QStringLiteral("Error Setting Counter"), Buttons::Ok);
            continue;
        }
        try {
            app::writeCounter(dataFolder, c, common::toLong(boxes[i]));
        } catch (const Error& e) {
            fileError(ui, c, e);
        }
    }
    ui.message(QStringLiteral("Values Were Updated."), QStringLiteral("Set Counter"), Buttons::Ok);
}

} // namespace kx::admin
