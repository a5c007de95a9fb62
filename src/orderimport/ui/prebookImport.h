#pragma once

#include "session/session.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kx::orderimport
{

// "Prebook Import Utility": the pre-book files of the pre-book folder by type, the two choices of
// customer code and ship date, the message of every row, and "Create Prebooks".
class prebookImport : public QDialog
{
    Q_OBJECT
public:
    explicit prebookImport(Session& session, QWidget* parent = nullptr);

    void listFiles();      // Combo1_Click
    void createPrebooks(); // Command1_Click

    QComboBox* Combo1 = nullptr;
    QListWidget* File1 = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    Session& m_session;
};

} // namespace kx::orderimport
