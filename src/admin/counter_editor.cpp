#include "admin/counter_editor.h"

#include "platform/convert.h"

namespace kx::admin {

using common::Counter;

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
    ui.message(e.description(), QStringLiteral("Error Accessing File ") + common::counterFileName(c), Buttons::Ok);
}

void notSet(Interaction& ui, const QString& text)
{
    ui.message(text, QStringLiteral("Error Setting Counter"), Buttons::Ok);
}

// The whole number a box asks for, when the record can hold it.
std::optional<std::int32_t> boxNumber(const QString& text)
{
    const auto d = value::toNumber(text);
    if (!d) return std::nullopt;
    try {
        const std::int32_t n = value::toLong(*d);
        if (n >= 0 && n <= common::kCounterLimit) return n;
    } catch (const Error&) {
    }
    return std::nullopt;
}
} // namespace

void getValues(const QString& dataFolder, Interaction& ui, CounterBoxes& boxes)
{
    for (std::size_t i = 0; i < boxes.text.size(); ++i) {
        const Counter c = counterLines()[i].counter;
        boxes.read[i].reset();
        try {
            const std::int32_t n = common::readCounter(dataFolder, c);
            boxes.read[i] = n;
            boxes.text[i] = QString::number(n);
        } catch (const Error& e) {
            fileError(ui, c, e);
        }
        boxes.shown[i] = boxes.text[i];
    }
}

void setValues(const QString& dataFolder, Interaction& ui, CounterBoxes& boxes)
{
    // Every box is checked before any file is written, so a refusal never leaves half the values set.
    std::array<std::optional<std::int32_t>, 5> wanted;
    bool refused = false;
    for (std::size_t i = 0; i < boxes.text.size(); ++i) {
        if (boxes.text[i] == boxes.shown[i]) continue;
        if (!value::isNumeric(boxes.text[i])) {
            notSet(ui, QStringLiteral("Nonnumeric Data. Counter %1 Was Not Set").arg(i + 1));
            refused = true;
        } else if (!(wanted[i] = boxNumber(boxes.text[i]))) {
            notSet(ui, QStringLiteral("Value Out Of Range. Counter %1 Was Not Set").arg(i + 1));
            refused = true;
        }
    }
    if (refused) return;

    for (std::size_t i = 0; i < boxes.text.size(); ++i) {
        if (!wanted[i]) continue;
        const Counter c = counterLines()[i].counter;
        try {
            const auto expected = boxes.read[i];
            const auto held = common::replaceCounter(dataFolder, c, expected, *wanted[i]);
            if (held == expected) {
                boxes.read[i] = wanted[i];
                boxes.text[i] = QString::number(*wanted[i]);
            } else {
                notSet(ui, QStringLiteral("Counter %1 Was Not Set: %2 was changed since this window read it; "
                                          "it now holds %3.")
                               .arg(i + 1)
                               .arg(common::counterFileName(c),
                                    held ? QString::number(*held) : QStringLiteral("no number")));
                // The box shows what the file holds now, so pressing again does not override it unasked.
                boxes.read[i] = held;
                boxes.text[i] = held ? QString::number(*held) : QString();
            }
            boxes.shown[i] = boxes.text[i];
        } catch (const Error& e) {
            fileError(ui, c, e);
        }
    }
    ui.message(QStringLiteral("Values Were Updated."), QStringLiteral("Set Counter"), Buttons::Ok);
}

} // namespace kx::admin
