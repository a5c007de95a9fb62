#pragma once

#include "db/db.h"
#include "platform/interaction.h"

#include <QAbstractTableModel>
#include <vector>

namespace kx::customers
{

// A column of the quick customer maintenance grid. The captions are also what the cell checks go by.
struct QuickColumn {
    QString caption;
    QString field;
    QString format; // "Yes/No", "mm/dd/yyyy", "Currency", or empty
};
const std::vector<QuickColumn>& quickCustomerColumns();

enum class CustomerView { All, Active, Inactive };

// What a checked cell stores: the typed value, or the old one, or a shortened text; `message` (titled
// "Invalid Entry") says why when the typed value was refused or shortened.
struct CellCheck {
    QVariant value;
    QString message;
};
// The check of a changed cell by its column's caption; columns without a check take what was typed.
CellCheck checkQuickCell(db::Database& db, const QString& caption, const QVariant& typed, const QVariant& old);

// The customers as grid rows, one column per field of quickCustomerColumns(). A changed cell is
// checked and then stored in the customer row at once; a refused value is still stored, as the old
// or shortened value the check gives. A value the field cannot take at all (letters in a number
// column) is told as the database's failure and the cell keeps what is stored.
class QuickCustomerModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    QuickCustomerModel(db::Database& db, Interaction& ui, QObject* parent = nullptr);

    // Reads the customers of the view again in the order of `sortFields` (field names of the
    // columns, comma separated, e.g. "C_Salesman, C_Name").
    void load(CustomerView view, const QString& sortFields);
    long numberAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    void reread(int row);

    db::Database& m_db;
    Interaction& m_ui;
    QString m_select; // the column list
    std::vector<QVariantList> m_rows;
};

} // namespace kx::customers
