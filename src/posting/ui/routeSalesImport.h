#pragma once

#include "common/ui/window_registry.h"
#include "posting/route_sales_import.h"
#include "session/session.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace kx::posting
{

// "Import Route Sales": the route devices' sales files (".RMU") of the remote folder, one posted at a
// time into customers, posted invoices, receivables, payments and invoice lines.
class routeSalesImport : public QDialog
{
    Q_OBJECT
public:
    explicit routeSalesImport(Session& session, QWidget* parent = nullptr);

    QListWidget* File1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr; // "Process File", "Exit"
    QGroupBox* Frame2 = nullptr;
    QLabel* Label2 = nullptr;

    // The window became active: with no file to process it says so.
    void activated();
    void processFile();

protected:
    bool event(QEvent* e) override;

private:
    void refreshList();

    Session& m_session;
    RouteColumnLists m_columns; // in force from one file to the next
    bool m_toldNoFiles = false;
};

void registerRouteSalesImport(common::WindowRegistry& registry);

} // namespace kx::posting
