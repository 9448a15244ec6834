#pragma once

// Scale-model layouts and weight messages shared by the reader's tests, the
// tester window's tests and the benchmarks.

#include "scale/reader/ScaleModelValues.h"

#include <QByteArray>
#include <QString>

namespace samples {

// The demo's conventional indicator: <STX>, the stability mark at 2 ("S"
// when stable), the weight at 4 to 9 with 2 decimals, <CR>; no sequence.
inline scale::ScaleModelValues Conventional()
{
    scale::ScaleModelValues v;
    v.StartCharacter = QStringLiteral("STX");
    v.EndCharacter = QStringLiteral("CR");
    v.StabilityPosition = QStringLiteral("2");
    v.StableCharacter = QStringLiteral("S");
    v.WeightStart = QStringLiteral("4");
    v.WeightLength = QStringLiteral("6");
    v.Decimals = QStringLiteral("2");
    v.Protocol = QStringLiteral("0");
    v.SendsSequence = QStringLiteral("0");
    return v;
}

// The same with the weighing sequence at its positions.
inline scale::ScaleModelValues WithSequence(const QString& start, const QString& length)
{
    scale::ScaleModelValues v = Conventional();
    v.SendsSequence = QStringLiteral("1");
    v.SequenceStart = start;
    v.SequenceLength = length;
    return v;
}

// Message n of the conventional layout with its sequence at 10 to 13
// (17 bytes): weight n/100, stable on even n, sequence n, then <CR> <LF>.
inline QByteArray SequencedMessage(int n)
{
    return QStringLiteral("\x02%1 %2%3\r\n")
        .arg(n % 2 == 0 ? QLatin1Char('S') : QLatin1Char('M'))
        .arg(n % 1000000, 6, 10, QLatin1Char('0'))
        .arg(n % 10000, 4, 10, QLatin1Char('0'))
        .toLatin1();
}

} // namespace samples
