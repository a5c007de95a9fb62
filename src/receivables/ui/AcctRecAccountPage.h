#pragma once

#include "receivables/account_context.h"

#include <QAbstractItemView>
#include <QWidget>
#include <vector>

class QTableWidget;

namespace kx::receivables
{

class AcctRec;

// The account page of the receivables screen, beneath the customer's heading and covered while the
// screen is hidden: the open items (DBGrid1) beside the payments (DBGrid2), and the totals under them.
// The screen keeps the pointers to the page's widgets.
class AcctRecAccountPage : public QWidget
{
public:
    explicit AcctRecAccountPage(AcctRec& screen);
    void build();

    // The dates of the grids and the posting date.
    static const QString& dateFormat();
    // The entries into a grid, each row holding its entry's number; the open items show the type and
    // invoice number too.
    static void fill(QTableWidget* g, const std::vector<ReceivableEntry>& entries, bool items);
    static int selectedRows(const QTableWidget* g);
    // The grid row of an entry; -1 when it is not listed.
    static int rowOf(const QTableWidget* g, std::int32_t pNumber);

private:
    static QTableWidget* grid(const char* name, const QStringList& captions,
                              QAbstractItemView::SelectionMode mode);
    AcctRec& m_screen;
};

} // namespace kx::receivables
