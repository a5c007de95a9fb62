#pragma once

#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QWidget;

// Pieces the Texas, Ohio and Massachusetts windows share.
namespace kx::filings
{

// A date box of ten characters holding today's date as mm/dd/yyyy.
QLineEdit* stateDateBox(QWidget* parent, const char* name);
// A run's progress line, hidden until the run shows something.
QLabel* stateProgressLine(QWidget* parent, const char* name);
// Shows a run's progress in the label at once.
std::function<void(const QString&)> stateShowIn(QLabel* label);

} // namespace kx::filings
