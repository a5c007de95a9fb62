#pragma once

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kx
{
class Session;
} // namespace kx

namespace kx::common
{

// "TELXON VALIDATION ": the check of a Telxon order file, printable whole or as its summary, then
// "Cancel Processing" or "Process Orders" (disabled when the file cannot be made into orders). Closing
// the window any other way is a cancel. The report wraps at the window's width, and below it the
// advice says what the check came to and what to do.
class telxonValidate : public QDialog
{
    Q_OBJECT
public:
    telxonValidate(Session& session, const QString& report, const QString& summary, bool canProcess,
                   const QString& advice = {}, QWidget* parent = nullptr);

    // Shows the window modally: true when the user chose "Process Orders" (Telxon_Validated).
    static bool ask(Session& session, QWidget* parent, const QString& report, const QString& summary,
                    bool canProcess, const QString& advice = {});
    bool validated() const { return m_validated; }

    QGroupBox* Frame1 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QLabel* Label1 = nullptr; // the advice
    QPlainTextEdit* Text2 = nullptr;
    QPushButton *Command1 = nullptr, *Command4 = nullptr, *Command2 = nullptr, *Command3 = nullptr;

private:
    void print(const QString& text);

    Session& m_session;
    bool m_validated = false;
};

} // namespace kx::common
