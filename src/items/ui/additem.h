#pragma once

#include "items/quick_add.h"
#include "session/session.h"

#include <QDialog>
#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kx::items
{

// "Quick Item Add": new items one at a time at the scanner, described from the product catalogue.
class additem : public QDialog
{
    Q_OBJECT
public:
    additem(Session& session, QWidget* parent = nullptr);

    std::int32_t itemStart = 0;
    QString sDescription;
    std::int32_t sPack = 1;
    double sPrice = 0;
    QString fromWhere;

    QGroupBox *Frame1 = nullptr, *Frame3 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr;
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr;
    QLabel *Label5 = nullptr, *Label6 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr;
    QAction *mnuSaveItem = nullptr, *mnuPaste = nullptr, *mnuChangeNum = nullptr;

    // "Change starting item number" asks here; the start-number window by default.
    std::function<std::optional<std::int32_t>(std::int32_t current)> askStart;

protected:
    // Esc presses "&Reset"; the close box still closes the window.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void lookUp();
    void processItem();
    void resetItem();
    void addItem();
    void saveItemInfo();
    void pasteItemInfo();
    void changeStart();
    void showStart();

    Session& m_session;
    std::unique_ptr<db::Database> m_catalogue;
};

} // namespace kx::items
