#pragma once

#include "WeightLayout.h"

#include <QByteArrayView>
#include <QString>

namespace scale {

// Why a message could not be read, or why bytes were let go.
enum class FrameProblem : unsigned char {
    None,
    NoStartCharacter,     // a bound's worth of bytes went by without a start character
    TooLong,              // a bound's worth of bytes went by without an end character
    Interrupted,          // a new start character came before the end character
    NoEndCharacter,       // the input ended inside a message
    IncompleteAtStart,    // a live stream was joined in the middle of a message
    RecordField,          // a field the message needs is wrong in the record (see Field)
    ShorterThanStability, // the message ends before the stability position
    ShorterThanWeight,    // ... before the weight's last position
    ShorterThanSequence,  // ... before the weighing sequence's last position
    NonDigitInWeight,     // a byte other than a digit, a leading space or sign (see Position, Byte)
    NoDigitsInWeight,     // the weight's positions hold no digit at all
    WeightTooLong,        // more significant digits than a weight can hold
    NonDigitInSequence,
    NoDigitsInSequence,
    SequenceTooLong, // more significant digits than a number holds
    NoReadingInLine, // a Tru-Test line with no number in it
};

enum class Stability : unsigned char { NotRead, Stable, Unstable };

// What the reader found in one message. `Bytes` is valid only while the
// reader's sink is being called; a sink that keeps a message copies it.
struct FrameReading {
    QByteArrayView Bytes;
    FrameProblem Problem = FrameProblem::None;
    LayoutField Field = LayoutField::None; // for RecordField
    int Position = 0;                      // 1-based, where the problem is
    unsigned char Byte = 0;                // the byte found there
    int Needed = 0;                        // for ShorterThan...: the position needed

    Stability Mark = Stability::NotRead;
    bool HasWeight = false;
    long long WeightUnits = 0; // the weight in its smallest unit, sign included
    int Decimals = 0;
    Span WeightSpan; // where the weight was read
    Span UnitSpan;   // where the unit after it was read ("kg", "lb"), if any
    bool HasSequence = false;
    long long Sequence = 0;

    bool Read() const { return Problem == FrameProblem::None; }
};

// The weight as a decimal text with its decimals ("-12.340"), point as the
// separator.
QString WeightText(long long units, int decimals, QChar point = QLatin1Char('.'));

} // namespace scale
