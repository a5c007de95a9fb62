#pragma once

#include "session/session.h"

#include <QDialog>
#include <QDateTime>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kx::reports
{

// "Rebuild / Compare Item Tracking to Updated Invoice Total": a support tool that writes the compare
// file of item tracking against posted invoices for a date range. It reads the database only.
class compareIT : public QDialog
{
    Q_OBJECT
public:
    explicit compareIT(Session& session, QWidget* parent = nullptr);

    // "Create File": the path written, or empty when a date was refused or the file failed.
    QString createFile();
    // The moment a run is named by; the clock unless a test sets it.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    QLineEdit *Text1, *Text2;
    QLabel* Label3;
    QPushButton *Command1, *Command2;

private:
    Session& m_session;
};

} // namespace kx::reports
