#pragma once

#include "session/session.h"

#include <QDialog>
#include <functional>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenuBar;
class QPushButton;
class QTableWidget;

namespace kx::admin
{

// "Extended / Form Specific Distributor Info": the distributor's identifiers per report family.
// Every change is written at once; only the element names' add panel is a mode of the window.
class DistribExtended : public QDialog
{
    Q_OBJECT
public:
    explicit DistribExtended(Session& session, QWidget* parent = nullptr);

    QGroupBox *Frame2 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr;
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;
    QMenuBar* menuBar = nullptr;
    QAction *mnuClear = nullptr, *mnuA = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void chooseFamily(int index);
    void loadGrid();
    void setAddDelete(bool on);
    void toggleAddDelete();
    void addElement();
    void clearFamily();
    void valueEdited(int row, int column);
    void deleteSelectedRow();
    int familyId() const;
    bool trapped(const std::function<void()>& body);

    Session& m_session;
    bool m_loadingGrid = false;
    bool m_addDelete = false;
};

} // namespace kx::admin
