#include "WeightMessageReader.h"

#include <cstring>

namespace scale {

namespace {

// Noise shown with a NoStartCharacter reading: the last bytes let go.
constexpr qsizetype NoiseShown = 64;

qsizetype find(QByteArrayView bytes, qsizetype from, qsizetype to, unsigned char byte)
{
    if (from >= to)
        return -1;
    const void* hit = std::memchr(bytes.data() + from, byte, static_cast<size_t>(to - from));
    return hit ? static_cast<const char*>(hit) - bytes.data() : -1;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

struct Digits {
    FrameProblem Problem = FrameProblem::None;
    int Position = 0;
    unsigned char Byte = 0;
    long long Value = 0;
    int Count = 0;
};

// Digits from `from` to `to` (0-based, `to` excluded) after leading spaces
// and, when `signAllowed`, a sign. Stops at the first other byte, which is
// the caller's to judge.
qsizetype readDigits(QByteArrayView m, qsizetype from, qsizetype to, Digits& d, int& significant)
{
    qsizetype i = from;
    for (; i < to && isDigit(m[i]); ++i) {
        if (significant > 0 || m[i] != '0')
            ++significant;
        if (significant > MaxWeightDigits)
            return -1;
        d.Value = d.Value * 10 + (m[i] - '0');
        ++d.Count;
    }
    return i;
}

Digits readNumberField(QByteArrayView m, Span span, bool signAllowed, FrameProblem nonDigit, FrameProblem none)
{
    Digits d;
    qsizetype i = span.First - 1;
    const qsizetype to = span.Last();
    while (i < to && m[i] == ' ')
        ++i;
    bool negative = false;
    if (signAllowed && i < to && (m[i] == '-' || m[i] == '+')) {
        negative = m[i] == '-';
        ++i;
        while (i < to && m[i] == ' ')
            ++i;
    }
    int significant = 0;
    const qsizetype stop = readDigits(m, i, to, d, significant);
    if (stop < 0) {
        d.Problem = FrameProblem::WeightTooLong;
        return d;
    }
    if (stop < to) {
        d.Problem = nonDigit;
        d.Position = static_cast<int>(stop) + 1;
        d.Byte = static_cast<unsigned char>(m[stop]);
    } else if (d.Count == 0) {
        d.Problem = none;
    }
    if (negative)
        d.Value = -d.Value;
    return d;
}

} // namespace

QString WeightText(long long units, int decimals, QChar point)
{
    const bool negative = units < 0;
    QString digits = QString::number(negative ? -units : units);
    if (decimals > 0) {
        if (digits.size() <= decimals)
            digits = QString(decimals + 1 - digits.size(), QLatin1Char('0')) + digits;
        digits.insert(digits.size() - decimals, point);
    }
    return negative ? QLatin1Char('-') + digits : digits;
}

WeightMessageReader::WeightMessageReader(WeightLayout layout, bool joinedLive)
    : layout_(std::move(layout)), joinedLive_(joinedLive)
{
    Reset(joinedLive);
}

void WeightMessageReader::Reset(bool joinedLive)
{
    joinedLive_ = joinedLive;
    kept_.clear();
    noise_ = 0;
    firstMessage_ = true;
    // Without a start character every byte belongs to some message.
    state_ = (layout_.LineReadings() || !layout_.Start) ? State::InMessage : State::Hunting;
}

void WeightMessageReader::Feed(QByteArrayView bytes, FrameSink& sink)
{
    if (!layout_.CanFrame() || bytes.isEmpty())
        return;
    if (layout_.LineReadings())
        feedLines(bytes, sink);
    else
        feedDelimited(bytes, sink);
}

void WeightMessageReader::Finish(FrameSink& sink)
{
    if (!layout_.CanFrame())
        return;
    if (state_ == State::InMessage && !kept_.isEmpty()) {
        // The end of the input ends a line, and a message that ends where
        // the next start character would be; a message with an end
        // character of its own is missing it.
        if (layout_.LineReadings() || !layout_.End)
            emitMessage(kept_, sink);
        else
            emitProblem(kept_, FrameProblem::NoEndCharacter, sink);
    }
    Reset(joinedLive_);
}

QByteArrayView WeightMessageReader::openMessage(QByteArrayView piece, qsizetype from, qsizetype to)
{
    if (kept_.isEmpty())
        return piece.sliced(from, to - from);
    kept_.append(piece.sliced(from, to - from));
    return kept_;
}

void WeightMessageReader::keep(QByteArrayView piece, qsizetype from, qsizetype to, FrameSink& sink)
{
    if (kept_.size() + (to - from) > MaxKept) {
        // Far longer than any message: let it go and look for the next.
        kept_.append(piece.sliced(from, std::min(to - from, MaxKept - kept_.size())));
        emitProblem(kept_, FrameProblem::TooLong, sink);
        kept_.clear();
        noise_ = 0;
        state_ = State::Hunting;
        return;
    }
    kept_.append(piece.sliced(from, to - from));
}

void WeightMessageReader::emitProblem(QByteArrayView bytes, FrameProblem problem, FrameSink& sink)
{
    FrameReading r;
    r.Bytes = bytes.first(std::min(bytes.size(), MaxKept));
    r.Problem = problem;
    firstMessage_ = false;
    sink.Frame(r);
}

void WeightMessageReader::emitMessage(QByteArrayView message, FrameSink& sink)
{
    if (message.size() > MaxKept) {
        emitProblem(message.first(MaxKept), FrameProblem::TooLong, sink);
        return;
    }
    // Joined in the middle of the stream, the first message without a start
    // character of its own may be the tail of one: never read from it.
    if (firstMessage_ && joinedLive_ && (layout_.LineReadings() || !layout_.Start)) {
        emitProblem(message, FrameProblem::IncompleteAtStart, sink);
        return;
    }
    firstMessage_ = false;
    sink.Frame(ReadMessage(message));
}

void WeightMessageReader::hunt(QByteArrayView bytes, qsizetype& at, FrameSink& sink)
{
    // Looking for the start character, or with none, skipping what is left
    // of a message that grew too long, up to its end character.
    const unsigned char wanted = layout_.Start ? *layout_.Start : *layout_.End;
    const qsizetype hit = find(bytes, at, bytes.size(), wanted);
    const qsizetype stop = hit < 0 ? bytes.size() : hit;
    noise_ += stop - at;
    // The rest of a message that grew too long was reported with it; noise
    // while looking for a start character is reported once per bound, so
    // the same bytes give the same readings however they are split.
    while (layout_.Start && noise_ >= MaxKept) {
        const qsizetype shownFrom = std::max(at, stop - NoiseShown);
        emitProblem(bytes.sliced(shownFrom, stop - shownFrom), FrameProblem::NoStartCharacter, sink);
        noise_ -= MaxKept;
    }
    if (hit < 0) {
        at = bytes.size();
        return;
    }
    noise_ = 0;
    state_ = State::InMessage;
    kept_.clear();
    at = layout_.Start ? hit : hit + 1;
}

void WeightMessageReader::feedDelimited(QByteArrayView bytes, FrameSink& sink)
{
    const qsizetype n = bytes.size();
    qsizetype at = 0;
    while (at < n) {
        if (state_ == State::Hunting) {
            hunt(bytes, at, sink);
            continue;
        }
        // In a message that began at `at` (when nothing is kept) or before
        // this piece. Its own start character is not looked at again.
        const qsizetype scanFrom = (kept_.isEmpty() && layout_.Start) ? at + 1 : at;
        const qsizetype end = layout_.End ? find(bytes, scanFrom, n, *layout_.End) : -1;
        const qsizetype start = layout_.Start ? find(bytes, scanFrom, end < 0 ? n : end, *layout_.Start) : -1;
        if (start >= 0) {
            const QByteArrayView message = openMessage(bytes, at, start);
            if (layout_.End)
                emitProblem(message, message.size() > MaxKept ? FrameProblem::TooLong : FrameProblem::Interrupted,
                            sink);
            else
                emitMessage(message, sink);
            kept_.clear();
            at = start;
            continue;
        }
        if (end >= 0) {
            emitMessage(openMessage(bytes, at, end + 1), sink);
            kept_.clear();
            at = end + 1;
            if (layout_.Start)
                state_ = State::Hunting;
            continue;
        }
        keep(bytes, at, n, sink);
        at = n;
    }
}

void WeightMessageReader::feedLines(QByteArrayView bytes, FrameSink& sink)
{
    const qsizetype n = bytes.size();
    qsizetype at = 0;
    while (at < n) {
        qsizetype end = at;
        while (end < n && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        if (state_ == State::Hunting) {
            // Skipping the rest of a line that grew too long.
            if (end == n)
                return;
            state_ = State::InMessage;
            at = end + 1;
            continue;
        }
        if (end == n) {
            keep(bytes, at, n, sink);
            return;
        }
        const QByteArrayView line = openMessage(bytes, at, end);
        // CR LF, and blank lines, end nothing.
        if (!line.isEmpty())
            emitMessage(line, sink);
        kept_.clear();
        at = end + 1;
    }
}

FrameReading WeightMessageReader::ReadMessage(QByteArrayView message) const
{
    return layout_.LineReadings() ? readLine(message) : readFields(message);
}

FrameReading WeightMessageReader::readFields(QByteArrayView m) const
{
    FrameReading r;
    r.Bytes = m;
    // The end character closes the message; no field of it stands there.
    const bool closed = layout_.End && !m.isEmpty() && static_cast<unsigned char>(m.back()) == *layout_.End;
    const auto length = m.size() - (closed ? 1 : 0);
    auto recordField = [&r](LayoutField field) {
        r.Problem = FrameProblem::RecordField;
        r.Field = field;
        return r;
    };
    auto tooShort = [&r](FrameProblem problem, int needed) {
        r.Problem = problem;
        r.Needed = needed;
        return r;
    };
    auto firstProblem = [this](std::initializer_list<LayoutField> fields) {
        for (LayoutField f : fields)
            if (layout_.ProblemOf(f))
                return f;
        return LayoutField::None;
    };

    if (const LayoutField f = firstProblem({LayoutField::StabilityPosition, LayoutField::StableCharacter});
        f != LayoutField::None)
        return recordField(f);
    if (layout_.StabilityPosition > 0 && layout_.StableCharacter) {
        if (layout_.StabilityPosition > length)
            return tooShort(FrameProblem::ShorterThanStability, layout_.StabilityPosition);
        r.Mark = static_cast<unsigned char>(m[layout_.StabilityPosition - 1]) == *layout_.StableCharacter
                     ? Stability::Stable
                     : Stability::Unstable;
    }

    if (const LayoutField f =
            firstProblem({LayoutField::WeightStart, LayoutField::WeightLength, LayoutField::Decimals});
        f != LayoutField::None)
        return recordField(f);
    if (layout_.Weight.Last() > length)
        return tooShort(FrameProblem::ShorterThanWeight, layout_.Weight.Last());
    const Digits weight =
        readNumberField(m, layout_.Weight, true, FrameProblem::NonDigitInWeight, FrameProblem::NoDigitsInWeight);
    r.WeightSpan = layout_.Weight;
    if (weight.Problem != FrameProblem::None) {
        r.Problem = weight.Problem;
        r.Position = weight.Position;
        r.Byte = weight.Byte;
        return r;
    }
    r.HasWeight = true;
    r.WeightUnits = weight.Value;
    r.Decimals = layout_.Decimals;

    if (!layout_.SendsSequence)
        return r;
    if (const LayoutField f = firstProblem({LayoutField::SequenceStart, LayoutField::SequenceLength});
        f != LayoutField::None)
        return recordField(f);
    if (layout_.Sequence.Last() > length)
        return tooShort(FrameProblem::ShorterThanSequence, layout_.Sequence.Last());
    const Digits sequence =
        readNumberField(m, layout_.Sequence, false, FrameProblem::NonDigitInSequence, FrameProblem::NoDigitsInSequence);
    if (sequence.Problem != FrameProblem::None) {
        r.Problem = sequence.Problem == FrameProblem::WeightTooLong ? FrameProblem::SequenceTooLong : sequence.Problem;
        r.Position = sequence.Position;
        r.Byte = sequence.Byte;
        return r;
    }
    r.HasSequence = true;
    r.Sequence = sequence.Value;
    return r;
}

FrameReading WeightMessageReader::readLine(QByteArrayView m) const
{
    // The plain output of a Tru-Test indicator: a line holding the reading,
    // right-aligned with spaces, with its decimal point when it has
    // decimals, maybe followed by the unit ("kg", "lb").
    FrameReading r;
    r.Bytes = m;
    const qsizetype n = m.size();
    qsizetype i = 0;
    while (i < n && isBlank(m[i]))
        ++i;
    bool negative = false;
    if (i < n && (m[i] == '-' || m[i] == '+')) {
        negative = m[i] == '-';
        ++i;
    }
    const qsizetype first = i;
    Digits d;
    int significant = 0;
    i = readDigits(m, i, n, d, significant);
    int decimals = 0;
    if (i >= 0 && i < n && (m[i] == '.' || m[i] == ',')) {
        const int before = d.Count;
        i = readDigits(m, i + 1, n, d, significant);
        decimals = d.Count - before;
    }
    if (i < 0) {
        r.Problem = FrameProblem::WeightTooLong;
        return r;
    }
    if (d.Count == 0) {
        r.Problem = FrameProblem::NoReadingInLine;
        return r;
    }
    const qsizetype last = i;
    while (i < n && isBlank(m[i]))
        ++i;
    const qsizetype unit = i;
    while (i < n && isLetter(m[i]))
        ++i;
    const qsizetype unitEnd = i;
    while (i < n && isBlank(m[i]))
        ++i;
    if (i < n) {
        r.Problem = FrameProblem::NonDigitInWeight;
        r.Position = static_cast<int>(i) + 1;
        r.Byte = static_cast<unsigned char>(m[i]);
        return r;
    }
    r.HasWeight = true;
    r.WeightUnits = negative ? -d.Value : d.Value;
    r.Decimals = decimals;
    r.WeightSpan = Span{static_cast<int>(first) + 1, static_cast<int>(last - first)};
    if (unitEnd > unit)
        r.UnitSpan = Span{static_cast<int>(unit) + 1, static_cast<int>(unitEnd - unit)};
    return r;
}

} // namespace scale
