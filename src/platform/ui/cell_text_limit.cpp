/*
 * Replaces a view's delegate with one that sets a maximum length on each line editor it creates.
 */
#include "platform/ui/cell_text_limit.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace kx
{
namespace
{
class SizedCellDelegate : public QStyledItemDelegate
{
public:
    SizedCellDelegate(std::map<int, int> sizes, QObject* parent)
        : QStyledItemDelegate(parent), m_sizes(std::move(sizes))
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Other editors pass unchanged, as do columns without a size above 0; {2: 10} limits
        // column 2 to ten characters.
        if (auto* box = qobject_cast<QLineEdit*>(editor))
            if (const auto it = m_sizes.find(index.column()); it != m_sizes.end() && it->second > 0)
                box->setMaxLength(it->second);
        return editor;
    }

private:
    std::map<int, int> m_sizes;
};
} // namespace

void limitCellText(QAbstractItemView& view, const std::map<int, int>& sizesByColumn)
{
    // A view does not own its delegate, so the view is made its parent.
    view.setItemDelegate(new SizedCellDelegate(sizesByColumn, &view));
}

} // namespace kx
