#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::einvoice
{

// A development window that writes a sample file into the folder of its folder field, which starts
// on the data folder. Its one button writes; nothing is shown unless the file cannot be written.
class SampleFileWindow : public QDialog
{
    Q_OBJECT
public:
    QLineEdit* txtFolder = nullptr;
    QPushButton* Command1 = nullptr;

protected:
    SampleFileWindow(Session& session, const char* name, const QString& title, const QString& button,
                     QWidget* parent);
    virtual void write(const QString& folder) = 0;

private:
    Session& m_session;
};

} // namespace kx::einvoice
