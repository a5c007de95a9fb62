#pragma once

#include "items/quick_add.h"
#include "session/session.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kx::items
{

// "Assign Item Number": the number and the values of one catalogue row about to be added.
class addItemPrompt : public QDialog
{
    Q_OBJECT
public:
    addItemPrompt(Session& session, const PromptEntry& preset, QWidget* parent = nullptr);
    // The confirmed entry; nothing after Cancel or the close box.
    std::optional<PromptEntry> confirmed;

    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr,
              *Text6 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    void ok();
    Session& m_session;
};

// "Quick Item Add": the product catalogue in a grid; the selected rows become items in one run.
class addItemGrid : public QDialog
{
    Q_OBJECT
public:
    addItemGrid(Session& session, QWidget* parent = nullptr);

    std::int32_t itemStart = 0;
    QString fromWhere;

    QLineEdit *Text1 = nullptr, *txtMSA = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr;
    QLabel* Label6 = nullptr;
    QAction *mnuClear = nullptr, *mnuSelectAll = nullptr, *mnuChangeNum = nullptr, *mnuAssign = nullptr;

    // The dialogs the window opens; tests answer them in place.
    std::function<std::optional<std::int32_t>(std::int32_t current)> askStart;
    std::function<std::optional<QString>()> askMsaCode;
    std::function<std::optional<PromptEntry>(const PromptEntry& preset)> askNumber;

    void search();
    void addSelected();

private:
    void fillGrid();
    void showStart();

    Session& m_session;
    std::unique_ptr<db::Database> m_catalogue;
    std::vector<db::Row> m_rows;
};

} // namespace kx::items
