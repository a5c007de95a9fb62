#pragma once

class QApplication;

namespace kx
{

// Alt with a letter is a window's mnemonic or menu key and nothing else: one that no button, label or
// menu takes types nothing into the box that has the focus (on this platform a text box would take it
// as the bare letter).
void installAltKeyFilter(QApplication& app);

} // namespace kx
