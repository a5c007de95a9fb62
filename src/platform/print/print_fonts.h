#pragma once

#include <QFont>
#include <QString>

namespace kx::print
{

// The three kinds of face a printed page uses; a name of no known kind prints as the caller's default.
enum class FontKind { Sans, Mono, Serif };

// The installed family a font name of a report definition or text document prints in: every
// workstation prints with one metric-compatible family (Liberation), whatever other fonts it has, so
// a page comes out the same everywhere. Sans names (Helvetica, Arial, MS Sans Serif, ...) give
// "Liberation Sans", fixed-pitch ones (Courier, Lucida Console, Terminal, ...) "Liberation Mono",
// serif ones (Times, Garamond, ...) "Liberation Serif"; anything else, or no name, `fallback`.
QString printFamily(const QString& name, FontKind fallback = FontKind::Sans);

// A font of that name for printing: the family above, set exactly, so no font substitution picks
// another. Where that family is not installed the font keeps the name as given.
QFont printFont(const QString& name, FontKind fallback = FontKind::Sans);

} // namespace kx::print
