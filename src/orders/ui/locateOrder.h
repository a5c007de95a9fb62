#pragma once

#include "session/session.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kx::orders
{

// "Locate Order / Invoice Number": tells where an order number stands (an order, a posted invoice or
// a deleted order). It only reads, and stays open for the next search until "Exit".
class locateOrder : public QDialog
{
    Q_OBJECT
public:
    explicit locateOrder(Session& session, QWidget* parent = nullptr);

    void find();

    QLineEdit* Text1 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    Session& m_session;
};

} // namespace kx::orders
