#pragma once

#include "session/session.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace kx::items
{

// "Import / Update Data Fields From External CSV File(s)": the UPC fields of existing items from a
// CSV file of the data folder.
class importData : public QDialog
{
    Q_OBJECT
public:
    explicit importData(Session& session, QWidget* parent = nullptr);

    void process();

    QListWidget* File1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel *Label3 = nullptr, *Label4 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    Session& m_session;
};

} // namespace kx::items
