/*
 * Moves five counter numbers between their files and the boxes of a window. getValues fills
 * CounterBoxes and keeps, for each box, both the text it put there and the number it read.
 * setValues uses the text to find what the user changed and the number to notice a file that has
 * moved on meanwhile, so getValues has to run first and the same CounterBoxes must be kept between
 * the two. Box i, entry i of counterLines and the "Counter i+1" of the messages are the same
 * counter.
 */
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
    // Text that is no number, a negative number, one above kCounterLimit and one that toLong
    // refuses with an Error all end as nullopt; zero is accepted.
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
        // Cleared before the read, so that a failed read leaves no earlier number behind to be
        // taken as the expected one.
        boxes.read[i].reset();
        try {
            const std::int32_t n = common::readCounter(dataFolder, c);
            boxes.read[i] = n;
            boxes.text[i] = QString::number(n);
        } catch (const Error& e) {
            fileError(ui, c, e);
        }
        // Set after a failed read as well: the text kept in the box then counts as unchanged, and
        // setValues skips the box until the user edits it.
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
        // Asked apart from the range so that each case gets its own message. The loop goes on
        // after a refusal, so one press reports every bad box.
        if (!value::isNumeric(boxes.text[i])) {
            notSet(ui, QStringLiteral("Nonnumeric Data. Counter %1 Was Not Set").arg(i + 1));
            refused = true;
        } else if (!(wanted[i] = boxNumber(boxes.text[i]))) {
            notSet(ui, QStringLiteral("Value Out Of Range. Counter %1 Was Not Set").arg(i + 1));
            refused = true;
        }
    }
    if (refused) return;

    std::vector<common::CounterChange> changes;
    // changes holds only the edited boxes, so its positions differ from the window's. With boxes 2
    // and 4 edited, boxOf is {1, 3}: results[1] then belongs to index 3, which the messages call
    // Counter 4.
    std::vector<std::size_t> boxOf;
    for (std::size_t i = 0; i < boxes.text.size(); ++i) {
        if (!wanted[i]) continue;
        changes.push_back({counterLines()[i].counter, boxes.read[i], *wanted[i]});
        boxOf.push_back(i);
    }
    // The files are let go before any box is shown.
    const auto results = common::replaceCounters(dataFolder, changes);
    QStringList changedMeanwhile;
    for (std::size_t k = 0; k < changes.size(); ++k) {
        const common::CounterChangeResult& r = results[k];
        const std::size_t i = boxOf[k];
        const Counter c = changes[k].counter;
        if (r.failure) {
            fileError(ui, c, *r.failure);
        } else if (r.written) {
            // The written number becomes the new base for both comparisons, so a second press
            // without an edit has nothing to write.
            boxes.read[i] = wanted[i];
            boxes.text[i] = QString::number(*wanted[i]);
            boxes.shown[i] = boxes.text[i];
        } else if (r.held != changes[k].expected) {
            changedMeanwhile << QStringLiteral("Counter %1: %2 was changed since this window read it; it now "
                                               "holds %3.")
                                    .arg(i + 1)
                                    .arg(common::counterFileName(c),
                                         r.held ? QString::number(*r.held) : QStringLiteral("no number"));
            // The box shows what the file holds now, so pressing again does not override it unasked.
            boxes.read[i] = r.held;
            boxes.text[i] = r.held ? QString::number(*r.held) : QString();
            boxes.shown[i] = boxes.text[i];
        }
        // A counter left unwritten because another changed keeps its box as typed, for the next press.
    }
    if (!changedMeanwhile.isEmpty()) {
        notSet(ui, changedMeanwhile.join(QStringLiteral("\r\n")) +
                       QStringLiteral("\r\n\r\nNo Values Were Updated. The changed counters show their "
                                      "numbers now; press Set Values again to set the others."));
        return;
    }
    ui.message(QStringLiteral("Values Were Updated."), QStringLiteral("Set Counter"), Buttons::Ok);
}

} // namespace kx::admin
