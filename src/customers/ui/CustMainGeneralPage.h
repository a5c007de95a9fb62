#pragma once

#include <QWidget>

namespace kx::customers
{

class CustMain;

// The customer screen's "General Information" page: the name and address, phone, tax numbers, the
// license fields, the notes and the counter media. The screen keeps the pointers to its widgets.
class CustMainGeneralPage : public QWidget
{
public:
    CustMainGeneralPage(CustMain& screen, QWidget* parent);
    void build();

private:
    CustMain& m_screen;
};

} // namespace kx::customers
