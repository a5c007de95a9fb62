#pragma once

#include "admin/permissions.h"
#include "admin/user_table.h"
#include "session/session.h"

#include <QDialog>
#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

namespace kx::admin
{

// "User Information": the users list, the new-user fields and, for one user at a time, the panel of
// the screen elements withheld from that user.
class users : public QDialog
{
    Q_OBJECT
public:
    explicit users(Session& session, QWidget* parent = nullptr);

    QTableWidget* DBGrid1 = nullptr;
    QLineEdit* Text3 = nullptr;      // "User ID (max=5):"
    QLineEdit* Text1 = nullptr;      // "Password (max=5):"
    QLineEdit* Text4 = nullptr;      // "User Name:"
    QLineEdit* Text2 = nullptr;      // "User Number (Unique):"
    QLineEdit* Text5 = nullptr;      // "Security (-2 to 99):"
    QPushButton* Command3 = nullptr; // "Add New User"
    QPushButton* Command2 = nullptr; // "Set Custom User Permissions"
    QPushButton* Command1 = nullptr; // "Exit"
    QGroupBox* Frame3 = nullptr;     // the permission panel
    QLabel* Label6 = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* Command4 = nullptr;                             // "GO"
    QPushButton* Command5 = nullptr;                             // "Save"
    QPushButton* Command6 = nullptr;                             // "Cancel"
    std::array<QCheckBox*, permissionBoxCount + 1> chkElement{}; // objectNames chkElement_0 to _30
    QMenu* mnuOptions = nullptr;
    QAction* mnuEP = nullptr;

    // The list's columns.
    enum Column { ColId, ColName, ColPassword, ColSecurity, ColNumber, ColPin, ColumnCount };
    // What the device PIN column shows for a user who has one; the PIN itself is never shown.
    static const QString pinMask;

    void reject() override; // the close box asks as "Exit" does

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void trapped(const std::function<void()>& body);
    void loadList();
    void showUser(int row, const User& user);
    qint64 keyOf(int row) const;
    void clearNewUser();
    void loadScreens();
    void addNewUser();
    void openPermissions();
    void chooseScreen(int index);
    void loadElements(int index);
    void savePermissions();
    void resetPanel();
    void exitWindow();
    void cellChanged(int row, int column);
    void deleteSelected();
    void createEPickFile();

    Session& m_session;
    std::vector<PermissionScreen> m_screens;
    bool m_permissionMode = false;
    bool m_loading = false;
    std::int32_t m_userNumber = 0;
    QString m_formName;
    PermissionBoxes m_boxes;
};

} // namespace kx::admin
