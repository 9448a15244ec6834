#pragma once

#include "FrameReading.h"
#include "WeightLayout.h"

#include <QByteArray>
#include <QByteArrayView>

namespace scale {

// Receives what the reader finds, message by message, in stream order.
class FrameSink {
public:
    virtual ~FrameSink() = default;
    virtual void Frame(const FrameReading& reading) = 0;
};

// Reads weight messages out of a stream of bytes as a weighing station does,
// after a scale model's layout: each message from its start character to
// its end character, then the stability mark, the weight and the weighing
// sequence at the record's positions. Every message gives one reading: what
// it holds, or the one reason it could not be read.
//
// Bytes arrive in pieces of any size. The reader keeps at most MaxKept bytes
// of an unfinished message and lets go of noise between messages as it goes,
// so memory stays bounded whatever arrives.
//
// Without a start character, a message is what follows the previous end
// character; without an end character, it runs to the next start character
// (or to the end of the input). A Tru-Test layout reads one reading per line.
class WeightMessageReader {
public:
    static constexpr qsizetype MaxKept = 16384;

    // `joinedLive` tells that the stream was joined while the scale was
    // sending, so the first bytes may be the tail of a message.
    explicit WeightMessageReader(WeightLayout layout, bool joinedLive = false);

    const WeightLayout& Layout() const { return layout_; }

    void Feed(QByteArrayView bytes, FrameSink& sink);
    // The input is over: a message still open is reported.
    void Finish(FrameSink& sink);
    // Forgets everything kept, as for a new stream.
    void Reset(bool joinedLive);

    // Reads one whole message, start and end characters included.
    FrameReading ReadMessage(QByteArrayView message) const;

private:
    enum class State { Hunting, InMessage };

    void feedDelimited(QByteArrayView bytes, FrameSink& sink);
    void feedLines(QByteArrayView bytes, FrameSink& sink);
    void hunt(QByteArrayView bytes, qsizetype& at, FrameSink& sink);
    void emitMessage(QByteArrayView message, FrameSink& sink);
    void emitProblem(QByteArrayView bytes, FrameProblem problem, FrameSink& sink);
    // The open message so far: what was kept plus the current piece.
    QByteArrayView openMessage(QByteArrayView piece, qsizetype from, qsizetype to);
    void keep(QByteArrayView piece, qsizetype from, qsizetype to, FrameSink& sink);

    FrameReading readFields(QByteArrayView message) const;
    FrameReading readLine(QByteArrayView line) const;

    WeightLayout layout_;
    State state_ = State::Hunting;
    QByteArray kept_;
    qsizetype noise_ = 0;
    bool firstMessage_ = true;
    bool joinedLive_ = false;
};

} // namespace scale
