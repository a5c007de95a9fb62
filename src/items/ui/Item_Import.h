#pragma once

#include "items/item_import.h"
#include "session/session.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kx::items
{

// "Import Items From: ...": browses the items of another company's database and copies the chosen
// ones into the main database under their own numbers.
class Item_Import : public QDialog
{
    Q_OBJECT
public:
    explicit Item_Import(Session& session, QWidget* parent = nullptr);
    ~Item_Import() override;

    void refreshData();
    void addSelectedItems();

    QLineEdit* Text1 = nullptr;
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr;
    QPushButton *Command2 = nullptr, *Command4 = nullptr, *cmdOK = nullptr;
    QRadioButton *optAlpha = nullptr, *optNumber = nullptr;
    QTableWidget* DBGrid1 = nullptr;

private:
    void showRows(const std::vector<ImportListRow>& rows);
    void sortClicked();

    Session& m_session;
    std::unique_ptr<db::Database> m_source;
    QString m_strSearch;
};

} // namespace kx::items
