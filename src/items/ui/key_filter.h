#pragma once

#include <QObject>

namespace kx::items
{

// Drops, with a beep, every key a numeric entry box does not take: digits and backspace, and with
// `point` the decimal point too. Control keys (arrows, Tab, Enter, Escape) and shortcuts pass.
class NumericKeys : public QObject
{
    Q_OBJECT
public:
    NumericKeys(bool point, QObject* parent) : QObject(parent), m_point(point) {}
    static void install(QObject* box, bool point = false);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_point;
};

} // namespace kx::items
