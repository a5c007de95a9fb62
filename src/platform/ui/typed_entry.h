#pragma once

#include <QComboBox>

namespace kx
{

// A list with free entry whose typed text is taken as typed. Completion would turn a number or code
// that begins like an offered one into that one (1 into 10), and the first Enter would accept the
// completion instead of pressing the window's button with what was typed. The offered entries stay
// in the list to be picked; a typed text that matches one exactly still selects it.
inline void takeTypedText(QComboBox& box)
{
    box.setEditable(true);
    box.setInsertPolicy(QComboBox::NoInsert);
    box.setCompleter(nullptr);
}

} // namespace kx
