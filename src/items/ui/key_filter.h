#pragma once

#include <QObject>

namespace kx::items
{

// Drops, with a beep, every key a numeric entry box does not take: digits and backspace, with
// `point` the decimal point too, and with `minus` the minus sign, for a box that refuses a negative
// amount with a message when it is left rather than dropping the sign unseen. Control keys (arrows,
// Tab, Enter, Escape) and shortcuts pass.
class NumericKeys : public QObject
{
    Q_OBJECT
public:
    NumericKeys(bool point, bool minus, QObject* parent) : QObject(parent), m_point(point), m_minus(minus) {}
    static void install(QObject* box, bool point = false, bool minus = false);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_point;
    bool m_minus;
};

} // namespace kx::items
