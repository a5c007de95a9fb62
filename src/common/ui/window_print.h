#pragma once

class QWidget;

namespace kx
{
class Session;
}

namespace kx::common
{

// A window's own print: the window as it is shown, on one page of the workstation's default device
// (the built-in PDF printer writes its file into the data folder). Failures are kx::Error, as the
// print layer gives them (484 no such printer, 482 refused, 75 file).
void printWindow(Session& session, QWidget& window);

} // namespace kx::common
