/*
 * Turns the texts of a scale model's record into a layout the message reader can use, collecting
 * problems instead of stopping at the first. FromValues reads the protocol, then the delimiters,
 * the stability mark, the weight and the sequence, passing most values through Reading, which
 * files each problem in the layout it fills. A faulty field keeps an empty or zero value, so its
 * problem has to be looked up with ProblemOf before the value is relied on.
 */
#include "WeightLayout.h"

#include "ControlCharacters.h"

#include <algorithm>
#include <cmath>

namespace scale {

namespace {

// Larger positions lie past any message the reader keeps anyway.
constexpr double LargestPosition = 1e9;

// Keeps apart an empty text (Given false), a text that is no whole number (Given only) and a
// number (both). Value stays 0 unless Number is set.
struct NumberText {
    bool Given = false;
    bool Number = false;
    long long Value = 0;
};

// A whole number as typed; "4" and "4.0" alike, since the record keeps
// numbers as numbers and a screen may show them either way.
NumberText readNumber(const QString& text)
{
    NumberText n;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return n;
    n.Given = true;
    bool ok = false;
    const double value = t.toDouble(&ok);
    // "4.5" stops here as given but not a number, and so do texts that parse as infinity or NaN;
    // "1e3" passes as 1000.
    if (!ok || !std::isfinite(value) || value != std::floor(value))
        return n;
    n.Number = true;
    // Clamping comes before the cast because a double beyond the integer's range can't be
    // converted. The limit also lets a position fit an int, even as a span's last one: 1e9 + 1e9 -
    // 1 is below 2^31 - 1.
    n.Value = static_cast<long long>(std::clamp(value, -LargestPosition, LargestPosition));
    return n;
}

// Holds a reference to the layout being filled, which must outlive it.
class Reading {
public:
    explicit Reading(WeightLayout& layout) : layout_(layout) {}

    void problem(LayoutField field, LayoutIssue issue, const QString& text)
    {
        layout_.Problems.append(LayoutProblem{field, issue, text});
    }

    // Empty both for a text not given and for an unreadable one; only the latter leaves a problem,
    // which is how FromValues tells them apart.
    std::optional<unsigned char> character(LayoutField field, const QString& text)
    {
        bool unreadable = false;
        const auto byte = ReadStoredCharacter(text, &unreadable);
        if (unreadable)
            problem(field, LayoutIssue::NotACharacter, text);
        return byte;
    }

    // A position or a length: 0 when not given or wrong.
    int positive(LayoutField field, const QString& text, bool required)
    {
        const NumberText n = readNumber(text);
        if (!n.Given) {
            if (required)
                problem(field, LayoutIssue::Missing, text);
            return 0;
        }
        if (!n.Number) {
            problem(field, LayoutIssue::NotANumber, text);
            return 0;
        }
        if (n.Value <= 0) {
            problem(field, LayoutIssue::NotPositive, text);
            return 0;
        }
        return static_cast<int>(n.Value);
    }

private:
    WeightLayout& layout_;
};

} // namespace

const LayoutProblem* WeightLayout::ProblemOf(LayoutField field) const
{
    for (const LayoutProblem& p : Problems)
        if (p.Field == field)
            return &p;
    return nullptr;
}

// A missing delimiter pair and equal delimiters are both filed under EndCharacter, so they block
// framing as well. Problems in other fields don't: messages are still found, and the faulty field
// is reported when one is read.
bool WeightLayout::CanFrame() const
{
    if (LineReadings())
        return true;
    return !ProblemOf(LayoutField::StartCharacter) && !ProblemOf(LayoutField::EndCharacter);
}

WeightLayout WeightLayout::FromValues(const ScaleModelValues& v)
{
    WeightLayout layout;
    Reading read(layout);

    const NumberText protocol = readNumber(v.Protocol);
    // A wrong protocol leaves the default, Conventional, so the remaining fields are still read
    // and their problems listed too.
    if (protocol.Given && (!protocol.Number || protocol.Value < 0 || protocol.Value > 2))
        read.problem(LayoutField::Protocol, LayoutIssue::OutOfRange, v.Protocol);
    else if (protocol.Given)
        layout.Protocol = static_cast<CaptureProtocol>(protocol.Value);

    // A Tru-Test line carries its reading alone: the record's layout and
    // weighing-sequence fields are not read for it.
    if (layout.LineReadings())
        return layout;

    layout.Start = read.character(LayoutField::StartCharacter, v.StartCharacter);
    layout.End = read.character(LayoutField::EndCharacter, v.EndCharacter);
    const bool startUnreadable = layout.ProblemOf(LayoutField::StartCharacter);
    const bool endUnreadable = layout.ProblemOf(LayoutField::EndCharacter);
    // Comparing the two makes sense only when both texts were understood; otherwise an unreadable
    // one would also be reported as absent. One delimiter alone is enough.
    if (!startUnreadable && !endUnreadable) {
        if (!layout.Start && !layout.End)
            read.problem(LayoutField::EndCharacter, LayoutIssue::NoDelimiter, v.EndCharacter);
        else if (layout.Start && layout.End && *layout.Start == *layout.End)
            read.problem(LayoutField::EndCharacter, LayoutIssue::SameAsStart, v.EndCharacter);
    }

    // Not trimmed, unlike the position, because a single space is a valid mark character.
    const bool markGiven = !v.StableCharacter.isEmpty();
    const bool markPositionGiven = !v.StabilityPosition.trimmed().isEmpty();
    // Mark and position need each other: either one alone reports the other as Missing, while
    // leaving both empty is no problem and turns the stability check off.
    layout.StabilityPosition = read.positive(LayoutField::StabilityPosition, v.StabilityPosition, markGiven);
    layout.StableCharacter = read.character(LayoutField::StableCharacter, v.StableCharacter);
    if (markPositionGiven && !markGiven)
        read.problem(LayoutField::StableCharacter, LayoutIssue::Missing, v.StableCharacter);

    layout.Weight.First = read.positive(LayoutField::WeightStart, v.WeightStart, true);
    layout.Weight.Length = read.positive(LayoutField::WeightLength, v.WeightLength, true);

    const NumberText decimals = readNumber(v.Decimals);
    if (decimals.Given && !decimals.Number)
        read.problem(LayoutField::Decimals, LayoutIssue::NotANumber, v.Decimals);
    else if (decimals.Given && (decimals.Value < 0 || decimals.Value > 10))
        read.problem(LayoutField::Decimals, LayoutIssue::OutOfRange, v.Decimals);
    else
        layout.Decimals = static_cast<int>(decimals.Value);

    layout.SendsSequence = v.SendsSequence.trimmed() == QLatin1String("1");
    // When unticked, whatever the sequence fields hold is neither read nor reported.
    if (layout.SendsSequence) {
        layout.Sequence.First = read.positive(LayoutField::SequenceStart, v.SequenceStart, true);
        layout.Sequence.Length = read.positive(LayoutField::SequenceLength, v.SequenceLength, true);
    }
    return layout;
}

} // namespace scale
