#pragma once

#include "db/db.h"

#include <QString>
#include <optional>

namespace kx
{
class Interaction;
}

namespace kx::purchasing
{

// The boxes of the line change as typed: cost (4), quantity ordered (5), received (6), damaged (7),
// short (8) and the message (9).
struct LineChangeBoxes {
    QString cost, ordered, recd, damaged, shortQty, message;
};

// A typed number leaving one of the rounded boxes: to cents, as a plain number (abc gives 0).
QString roundedBoxText(const QString& text);

// The first box that holds no number, in the order ordered, received, damaged, short, cost: its index
// and its "Invalid Data:  ..." text.
struct LineChangeRefusal {
    int box = 0;
    QString text;
};
// Every box must be a number, each quantity within an order line's (common::kLargestLineQuantity either
// way) and the cost within its price.
std::optional<LineChangeRefusal> checkLineChange(const LineChangeBoxes& boxes);
// The refusal of a cost beyond an order line's largest price.
QString costTooLarge();

// Saves the checked boxes into the line: the cost as its absolute value and the message; with
// receiveStat 0 the ordered quantity, else the received quantities, asking "Backorder this item ?" when
// they fall short of the ordered quantity (Yes sets Backorder). False when the line is gone.
bool saveLineChange(Interaction& ui, db::Database& main, long po, long line, int receiveStat,
                    const LineChangeBoxes& boxes);

// "Receive All" (received = ordered) and "Receive All to Zero", every line of the PO together.
void receiveAll(db::Database& main, long po, bool toZero);

// Deletes one line; the numbers of the others stay.
void deletePOLine(db::Database& main, long po, long line);

} // namespace kx::purchasing
