#pragma once

#include <QDialog>

class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace kx
{
class Session;
}

namespace kx::taxes
{

// "Other Tax Report Definitions": the report definitions the other-tax report windows offer, added,
// changed and deleted directly in the grid. Its last line is empty: typing there adds a definition;
// Delete removes the selected lines.
class otherTaxesReports : public QDialog
{
    Q_OBJECT
public:
    otherTaxesReports(Session& session, QWidget* parent = nullptr);

    QTableWidget* DBGrid1 = nullptr;
    QPushButton* Command1 = nullptr; // "&OK"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reload();
    void save(QTableWidgetItem* item);
    void removeSelected();

    Session& m_session;
    bool m_loading = false;
};

} // namespace kx::taxes
