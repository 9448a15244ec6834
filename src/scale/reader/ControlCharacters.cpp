/*
 * Translates between bytes and the way people write them, in both directions. Reading goes through
 * ByteNamed, which tries the names first and hands what is left to codeOf; ReadStoredCharacter and
 * ParseTypedMessage put their own rules for single characters and angle brackets around it.
 * Showing relies on ControlName, which ShowByte and ShowBytes wrap. No state is kept between
 * calls, and text that can't be read as a byte gives an empty optional.
 */
#include "ControlCharacters.h"

#include <array>

namespace scale {

namespace {

// A name's index is its byte value, which ControlName and ByteNamed both rely on, so the order
// must not change.
constexpr std::array<const char*, 32> Names = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT", "LF",  "VT",  "FF", "CR", "SO", "SI",
    "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB", "CAN", "EM", "SUB", "ESC", "FS", "GS", "RS", "US"};

constexpr unsigned char Delete = 127;

bool isDigitOf(QChar c, int base)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return true;
    return base == 16 && ((u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F'));
}

// "13", "#13" or "0x0D": a code from 0 to 255, digits only.
std::optional<unsigned char> codeOf(const QString& text)
{
    int base = 10;
    QString digits = text;
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        digits = text.mid(2);
    } else if (text.startsWith(QLatin1Char('#'))) {
        digits = text.mid(1);
    }
    // At most four digits (9999 or 0xFFFF) keep the value well inside an int, so the conversion
    // can't overflow. A bare "#" or "0x" ends here too.
    if (digits.isEmpty() || digits.size() > 4)
        return std::nullopt;
    // toInt would also accept a sign, so "+13" has to be refused here.
    for (QChar c : digits)
        if (!isDigitOf(c, base))
            return std::nullopt;
    const int value = digits.toInt(nullptr, base);
    if (value > 255)
        return std::nullopt;
    return static_cast<unsigned char>(value);
}

} // namespace

QString ControlName(unsigned char byte)
{
    if (byte < Names.size())
        return QString::fromLatin1(Names[byte]);
    if (byte == Delete)
        return QStringLiteral("DEL");
    return {};
}

std::optional<unsigned char> ByteNamed(const QString& nameOrCode)
{
    const QString upper = nameOrCode.trimmed().toUpper();
    if (upper.isEmpty())
        return std::nullopt;
    // Names win over codes: "FF" is form feed, 12, while byte 255 is written "255" or "0xFF".
    for (size_t i = 0; i < Names.size(); ++i)
        if (upper == QLatin1String(Names[i]))
            return static_cast<unsigned char>(i);
    if (upper == QLatin1String("DEL"))
        return Delete;
    if (upper == QLatin1String("TAB"))
        return 9;
    if (upper == QLatin1String("SP") || upper == QLatin1String("SPACE"))
        return ' ';
    return codeOf(nameOrCode.trimmed());
}

std::optional<unsigned char> ReadStoredCharacter(const QString& text, bool* unreadable)
{
    if (unreadable)
        *unreadable = false;
    if (text.isEmpty())
        return std::nullopt;
    // A lone character is never taken as a code: "5" gives 0x35, and byte 5 has to be stored as
    // "05", "#5" or "<5>". It isn't trimmed, so a space survives; one above 0xFF falls through to
    // unreadable.
    if (text.size() == 1) {
        const char16_t c = text.front().unicode();
        if (c <= 0xFF)
            return static_cast<unsigned char>(c);
    } else {
        QString inner = text.trimmed();
        if (inner.size() > 2 && inner.startsWith(QLatin1Char('<')) && inner.endsWith(QLatin1Char('>')))
            inner = inner.mid(1, inner.size() - 2);
        if (const auto byte = ByteNamed(inner))
            return byte;
    }
    if (unreadable)
        *unreadable = true;
    return std::nullopt;
}

QByteArray ParseTypedMessage(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            continue;
        if (c == QLatin1Char('<')) {
            // Without a '>' this is -1 and fails the test below, as does an empty "<>"; the '<' is
            // then copied as it stands.
            const qsizetype close = text.indexOf(QLatin1Char('>'), i + 1);
            // Names and codes are short; a far '>' closes something else.
            if (close > i + 1 && close - i <= 8) {
                if (const auto byte = ByteNamed(text.mid(i + 1, close - i - 1))) {
                    bytes.append(static_cast<char>(*byte));
                    // The loop's own increment then steps past the '>'.
                    i = close;
                    continue;
                }
            }
        }
        const char16_t u = c.unicode();
        bytes.append(u <= 0xFF ? static_cast<char>(u) : '?');
    }
    return bytes;
}

QString ShowByte(unsigned char byte, bool bare)
{
    if (byte >= 0x20 && byte < Delete)
        return QString(QLatin1Char(static_cast<char>(byte)));
    // From 0x80 up the number has two hex digits without any padding.
    const QString name = byte < 0x80 ? ControlName(byte) : QStringLiteral("0x") + QString::number(byte, 16).toUpper();
    return bare ? name : QLatin1Char('<') + name + QLatin1Char('>');
}

QString ShowBytes(QByteArrayView bytes)
{
    QString shown;
    shown.reserve(bytes.size());
    for (char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        if (byte >= 0x20 && byte < Delete)
            shown.append(QLatin1Char(b));
        else
            shown.append(ShowByte(byte));
    }
    return shown;
}

} // namespace scale
