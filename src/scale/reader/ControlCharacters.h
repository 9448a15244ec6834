#pragma once

// How a weight message's bytes are written down by people: in the scale
// model's record, in a message typed into the tester, and on screen.
//
// A control character is written by its ASCII name (STX, ETX, CR, LF, ...),
// or by its code in decimal (13, #13) or hexadecimal (0x0D). In a typed
// message the same forms stand between angle brackets: <STX>, <13>, <0x0D>.
// A byte above 127 is the Latin-1 character of that code.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace scale {

// The ASCII name of a control character (0-31 and 127, "SP" for a space is
// not given); empty for any other byte.
QString ControlName(unsigned char byte);

// The byte a name or code stands for ("STX", "stx", "13", "#13", "0x0D");
// nothing when the text is neither.
std::optional<unsigned char> ByteNamed(const QString& nameOrCode);

// The byte a stored character text stands for: one character is itself
// (a space included), a longer text is a name or a code, optionally between
// angle brackets. Nothing for an empty text; `unreadable` is set for a text
// that is none of these.
std::optional<unsigned char> ReadStoredCharacter(const QString& text, bool* unreadable);

// A typed message as bytes: <NAME>, <code> and <0xHH> become their byte,
// line breaks are left out (a message's own CR and LF are written <CR> and
// <LF>), everything else is taken as written. A '<' that does not open a
// known name or code is itself.
QByteArray ParseTypedMessage(const QString& text);

// Bytes as a person reads them: printable ASCII as it is, control
// characters as <NAME>, other bytes as <0xHH>.
QString ShowBytes(QByteArrayView bytes);
// One byte the same way, without the angle brackets for a control
// character's name when `bare` is set.
QString ShowByte(unsigned char byte, bool bare = false);

} // namespace scale
