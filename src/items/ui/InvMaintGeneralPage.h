#pragma once

#include <QWidget>

namespace kx::items
{

class InvMaint;

// The item screen's "General Information" page: the basic information, classifications, case, size /
// location / status and points frames, and the rules of its code lists and vendor box. The screen
// keeps the record, its bindings and the pointers to the page's widgets.
class InvMaintGeneralPage : public QWidget
{
public:
    explicit InvMaintGeneralPage(InvMaint& screen);
    // Makes the page's frames (children of the screen until the page's grid takes them).
    void build();
    void categoryChanged();
    void classChanged();
    void otherTaxChanged();
    void vendorChanged();
    // Leaving the subclass list: a typed subclass is kept as the field holds it, an emptied one is
    // stored at once.
    void subclass2Left();
    void showProjectHelp();

private:
    InvMaint& m_screen;
};

} // namespace kx::items
