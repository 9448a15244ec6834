// libFuzzer harness of the weight-message reader.
//
// An input is a scale model's values and a stream: the text before the
// first NUL holds the record's fields separated by '|' (start, end,
// stability position, stable character, weight start, weight length,
// decimals, protocol, sends sequence, sequence start, sequence length);
// the rest is the stream. The stream is read whole and again in pieces
// whose size the first stream byte chooses: both must give the same
// readings, and a weight must come from inside its message.

#include "scale/reader/WeightMessageReader.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

struct Seen {
    scale::FrameProblem Problem;
    bool HasWeight;
    long long Weight;
    bool HasSequence;
    long long Sequence;
    bool operator==(const Seen&) const = default;
};

class Recorder : public scale::FrameSink {
public:
    std::vector<Seen> seen;
    void Frame(const scale::FrameReading& r) override
    {
        if (r.Bytes.size() > scale::WeightMessageReader::MaxKept)
            std::abort();
        if (r.HasWeight && (r.WeightSpan.First < 1 || r.WeightSpan.Last() > r.Bytes.size()))
            std::abort();
        if (r.HasWeight && !r.Read() && r.Problem != scale::FrameProblem::RecordField &&
            r.Problem != scale::FrameProblem::ShorterThanSequence &&
            r.Problem != scale::FrameProblem::NonDigitInSequence &&
            r.Problem != scale::FrameProblem::NoDigitsInSequence && r.Problem != scale::FrameProblem::SequenceTooLong)
            std::abort();
        seen.push_back({r.Problem, r.HasWeight, r.WeightUnits, r.HasSequence, r.Sequence});
        (void)scale::WeightText(r.WeightUnits, r.Decimals);
    }
};

scale::ScaleModelValues valuesFrom(const QByteArray& text)
{
    const QStringList f = QString::fromLatin1(text).split(QLatin1Char('|'));
    auto at = [&f](int i) { return i < f.size() ? f[i] : QString(); };
    scale::ScaleModelValues v;
    v.StartCharacter = at(0);
    v.EndCharacter = at(1);
    v.StabilityPosition = at(2);
    v.StableCharacter = at(3);
    v.WeightStart = at(4);
    v.WeightLength = at(5);
    v.Decimals = at(6);
    v.Protocol = at(7);
    v.SendsSequence = at(8);
    v.SequenceStart = at(9);
    v.SequenceLength = at(10);
    return v;
}

std::vector<Seen> read(const scale::WeightLayout& layout, QByteArrayView stream, qsizetype piece, bool live)
{
    scale::WeightMessageReader reader(layout, live);
    Recorder recorder;
    for (qsizetype at = 0; at < stream.size(); at += piece)
        reader.Feed(stream.sliced(at, std::min(piece, stream.size() - at)), recorder);
    reader.Finish(recorder);
    return recorder.seen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype split = input.indexOf('\0');
    const QByteArray record = split < 0 ? QByteArray("STX|CR|2|S|4|6|2|0|1|10|3") : input.first(split).toByteArray();
    const QByteArrayView stream = split < 0 ? input : input.sliced(split + 1);
    const scale::WeightLayout layout = scale::WeightLayout::FromValues(valuesFrom(record));
    const qsizetype piece = stream.isEmpty() ? 1 : 1 + static_cast<unsigned char>(stream[0]) % 17;
    const bool live = !stream.isEmpty() && (stream[0] & 0x40);
    if (read(layout, stream, stream.size() + 1, live) != read(layout, stream, piece, live))
        std::abort();
    return 0;
}
