#pragma once

#include "ScaleModelValues.h"

#include <QList>
#include <QString>
#include <optional>

namespace scale {

// The record's fields that say where things stand in a weight message.
enum class LayoutField : unsigned char {
    None,
    StartCharacter,
    EndCharacter,
    StabilityPosition,
    StableCharacter,
    WeightStart,
    WeightLength,
    Decimals,
    Protocol,
    SequenceStart,
    SequenceLength,
};

// What is wrong with one of those fields.
enum class LayoutIssue : unsigned char {
    None,
    NotACharacter, // a text that is neither one character, a name nor a code
    NotANumber,    // text where a whole number is expected
    NotPositive,   // a position or length of 0 or below
    OutOfRange,    // decimals beyond 0..10, a length beyond what a number holds
    Missing,       // needed and empty
    SameAsStart,   // the end character is the start character
    NoDelimiter,   // neither a start nor an end character
};

struct LayoutProblem {
    LayoutField Field = LayoutField::None;
    LayoutIssue Issue = LayoutIssue::None;
    QString Text; // the value as the record holds it
};

// A span of a message, its first position counted from 1.
struct Span {
    int First = 0;
    int Length = 0;
    bool Given() const { return First > 0 && Length > 0; }
    int Last() const { return First + Length - 1; }
};

// The weights' most digits: what a 64-bit count of the smallest unit holds.
constexpr int MaxWeightDigits = 18;

// How a scale model frames its weight message, read from its values.
//
// Positions count bytes from 1, and position 1 is the start character
// itself; with no start character it is the first byte after the previous
// end character. A message runs from its start character to its end
// character, both included.
//
// Tru-Test indicators send one reading per line in their plain output: the
// layout fields do not apply, and a line is read by itself (see the reader).
class WeightLayout {
public:
    static WeightLayout FromValues(const ScaleModelValues& values);

    CaptureProtocol Protocol = CaptureProtocol::Conventional;
    bool LineReadings() const { return Protocol == CaptureProtocol::TruTest; }

    std::optional<unsigned char> Start;
    std::optional<unsigned char> End;
    // The stability mark is read only when both its position and its
    // character are given.
    int StabilityPosition = 0;
    std::optional<unsigned char> StableCharacter;
    Span Weight;
    int Decimals = 0;
    bool SendsSequence = false;
    Span Sequence;

    // Every problem of the record, in the screen's order of fields.
    QList<LayoutProblem> Problems;
    // The problem of one field, if it has one.
    const LayoutProblem* ProblemOf(LayoutField field) const;
    // A field whose problem stops messages from being found at all.
    bool CanFrame() const;
};

} // namespace scale
