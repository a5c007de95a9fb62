#pragma once

#include "platform/qbxml.h"
#include "session/session.h"

#include <QDialog>

class QAction;
class QMenuBar;
class QPushButton;
class QTableWidget;

namespace kx::accounting
{

// "QB Account Maintenance": the QuickBooks account name of each GL summary account, typed or picked
// from the account list, checked against QuickBooks; it also loads QuickBooks' account and vendor
// lists into their files and opens the vendor export.
class QB_GL_Setup : public QDialog
{
    Q_OBJECT
public:
    explicit QB_GL_Setup(Session& session, QWidget* parent = nullptr, qbxml::ProcessorFactory processors = {});

    QMenuBar* menuBar = nullptr;
    QAction *mnuDel = nullptr, *mnuAllow = nullptr, *mnuSelect = nullptr, *mnuVerify = nullptr,
            *mnuLoad = nullptr, *mnuLoadV = nullptr, *mnuView = nullptr, *mnuLoadCat = nullptr,
            *mnuWork = nullptr, *mnuAddV = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPushButton* Command1 = nullptr;

    // The selected rows' codes, in the order of the grid.
    QList<int> selectedCodes() const;
    int codeOfRow(int row) const;

private:
    void refresh();
    void cellEdited(int row, int column);
    void allowDescriptionEdit();
    void assignAccount();
    void verify();
    void loadList(bool accounts);
    void reloadCategoryDescriptions();
    void printWorksheet();

    Session& m_session;
    qbxml::ProcessorFactory m_processors;
    bool m_allRows = false;
    bool m_filling = false;
};

} // namespace kx::accounting
