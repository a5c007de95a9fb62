#pragma once

#include "db/db.h"

#include <QDialog>
#include <array>
#include <optional>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::reports
{

// What one of the tracking lookups lists: its caption and rows, the field each row shows, its key
// and the five fields of its detail panel (an empty name leaves that label blank).
struct LookupSource {
    QString caption;
    QString sql;
    QString shown;
    QString key;
    std::array<QString, 5> details;
    std::array<QString, 5> prefixes; // text in front of a detail, "Sort Number: "
    // A table whose records stay open while the lookup is, held shared so that a job that must have
    // it to itself waits for the lookup to close; empty for none.
    QString heldTable;
};
LookupSource customerLookupSource();
LookupSource vendorLookupSource();
LookupSource itemLookupSource(bool itemNumber);

// A list of names or descriptions with the details of the row under the cursor, "O&K" (Enter, or a
// double-click) and "&Cancel" (Esc). It opens on the row whose key is startAt, else the first.
class TrackingLookup : public QDialog
{
    Q_OBJECT
public:
    TrackingLookup(Session& session, const LookupSource& source, qint64 startAt = 0, QWidget* parent = nullptr);

    QListWidget* DBList1 = nullptr;
    std::array<QLabel*, 5> Label{};
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    // The row under the cursor; nothing when the list is empty.
    std::optional<db::Row> current() const;

private:
    void refreshDetails();

    LookupSource m_source;
    std::vector<db::Row> m_rows;
};

} // namespace kx::reports
