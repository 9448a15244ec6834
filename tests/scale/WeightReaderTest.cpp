// The weight-message reader as a table: a scale model's values and a
// message as a person writes it (<STX>, <CR>) against what each message
// gives: its weight, stability mark and weighing sequence, or its reason.

#include "platform/db/sql/QtPrinting.h"
#include "scale/reader/ControlCharacters.h"
#include "scale/reader/WeightMessageReader.h"
#include "support/WeightMessageSamples.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <ostream>
#include <random>

using namespace scale;

namespace {

// Collects every reading as a short text.
class Readings : public FrameSink {
public:
    void Frame(const FrameReading& r) override { texts << describe(r); }
    QStringList texts;

    static QString describe(const FrameReading& r)
    {
        QStringList parts;
        // The flag decides, not the value, because zero is a proper weight and must come out as
        // 0.00.
        if (r.HasWeight)
            parts << WeightText(r.WeightUnits, r.Decimals);
        if (r.Mark != Stability::NotRead)
            parts << (r.Mark == Stability::Stable ? QStringLiteral("stable") : QStringLiteral("moving"));
        if (r.HasSequence)
            parts << QStringLiteral("seq %1").arg(r.Sequence);
        // A reading can carry values and a problem together: a good weight followed by a cut
        // sequence comes out as 12.34 stable short/sequence needs 12.
        if (!r.Read())
            parts << problemText(r);
        return parts.join(QLatin1Char(' '));
    }

    static QString problemText(const FrameReading& r)
    {
        // Indexed directly by the number of the FrameProblem value, so the names must follow the
        // enum's order. A value added in the middle of the enum needs its name at the same place
        // here, or the later reasons get the wrong names.
        static const char* const names[] = {"none",
                                            "no start",
                                            "too long",
                                            "interrupted",
                                            "no end",
                                            "incomplete",
                                            "record",
                                            "short/stability",
                                            "short/weight",
                                            "short/sequence",
                                            "non-digit/weight",
                                            "no digits/weight",
                                            "weight too long",
                                            "non-digit/sequence",
                                            "no digits/sequence",
                                            "sequence too long",
                                            "no reading"};
        QString text = QString::fromLatin1(names[static_cast<int>(r.Problem)]);
        // The field is written as its enum number: in the cases below a wrong WeightStart is field
        // 5, WeightLength 6 and Decimals 7. Reordering LayoutField therefore changes the expected
        // texts.
        if (r.Problem == FrameProblem::RecordField)
            text += QStringLiteral(" field %1").arg(static_cast<int>(r.Field));
        if (r.Needed)
            text += QStringLiteral(" needs %1").arg(r.Needed);
        if (r.Position)
            text += QStringLiteral(" at %1 %2").arg(r.Position).arg(ShowByte(r.Byte));
        return text;
    }
};

// The cases show the layout they rely on: the start character is position 1, the mark is at 2 and
// the weight takes 4 to 9 with two decimals. S 001234 after the start character thus gives 1234
// units, written 12.34.
ScaleModelValues conventional() { return samples::Conventional(); }

ScaleModelValues with(std::function<void(ScaleModelValues&)> change)
{
    ScaleModelValues v = conventional();
    change(v);
    return v;
}

ScaleModelValues withSequence(const QString& start, const QString& length)
{
    return samples::WithSequence(start, length);
}

// Values for messages sent as lines, whose weight is found without WeightStart. The decimals come
// from the message too: 452.5 has one, 0,25 has two and -3 has none.
ScaleModelValues truTest()
{
    ScaleModelValues v;
    v.Protocol = QStringLiteral("2");
    // Whatever the disabled fields hold is not read.
    v.WeightStart = QStringLiteral("abc");
    v.SendsSequence = QStringLiteral("1");
    return v;
}

struct Case {
    // Also the test's name, through the generator at the end of the table, so it must be unique
    // and made of letters and digits only.
    const char* name;
    ScaleModelValues values;
    const char* message;
    QStringList expected;
    // Tells the reader that it may have joined in the middle of a message. Without a start
    // character, the piece before the first break is then reported as incomplete instead of being
    // read: 2.5 could be the tail of 452.5.
    bool live = false;
};

std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

// Feeds the bytes in pieces of pieceSize, which must be at least 1 for the loop to advance. Finish
// has to come last: only then can a message still open be reported as no end, or be read when the
// layout has no end character.
QStringList readAll(const WeightLayout& layout, const QByteArray& bytes, bool live, qsizetype pieceSize)
{
    WeightMessageReader reader(layout, live);
    Readings sink;
    for (qsizetype at = 0; at < bytes.size(); at += pieceSize)
        reader.Feed(QByteArrayView(bytes).sliced(at, std::min(pieceSize, bytes.size() - at)), sink);
    reader.Finish(sink);
    return sink.texts;
}

class ReaderCases : public ::testing::TestWithParam<Case> {};

// Whole, and split into pieces of every small size: the same readings.
TEST_P(ReaderCases, ReadsEachMessageOrSaysWhyNot)
{
    const Case& c = GetParam();
    const WeightLayout layout = WeightLayout::FromValues(c.values);
    const QByteArray bytes = ParseTypedMessage(QString::fromUtf8(c.message));
    // One more than the size gives a single piece, and stays above zero for an empty message.
    EXPECT_EQ(readAll(layout, bytes, c.live, bytes.size() + 1), c.expected);
    // Pieces of 1 part a CR from its LF and a start character from its message, so the reader has
    // to carry its state from one Feed to the next.
    for (qsizetype piece : {1, 2, 3, 7})
        EXPECT_EQ(readAll(layout, bytes, c.live, piece), c.expected) << "in pieces of " << piece;
}

const QString stable = QStringLiteral("12.34 stable");

// Positions leave out the end character: in sequencePastEnd the message holds 11 and the sequence
// needs 10 + 3 - 1 = 12. Mark, weight and sequence are read in that order, and the first problem
// stops the reading but keeps what came before it. That is why shortForMark gives no weight
// although its digits are there, while a bad sequence keeps weight and mark. In tooManyDigits
// leading zeros don't count: 19 digits are refused, but 15 after four zeros are read.
INSTANTIATE_TEST_SUITE_P(
    Messages, ReaderCases,
    ::testing::Values(
        Case{"stable", conventional(), "<STX>S 001234<CR>", {stable}},
        Case{"moving", conventional(), "<STX>M 001234<CR>", {"12.34 moving"}},
        Case{"noiseAndNegative",
             conventional(),
             "<LF>xx<STX>S 001234<CR><LF><STX>M -00120<CR><LF>",
             {stable, "-1.20 moving"}},
        Case{"spacesForZeros", conventional(), "<STX>S   1234<CR><STX>S      0<CR>", {stable, "0.00 stable"}},
        Case{"letterInWeight", conventional(), "<STX>S 00A234<CR>", {"stable non-digit/weight at 6 A"}},
        Case{"trailingSpace", conventional(), "<STX>S 01234 <CR>", {"stable non-digit/weight at 9  "}},
        Case{"controlInWeight", conventional(), "<STX>S 0012<ETX>4<CR>", {"stable non-digit/weight at 8 <ETX>"}},
        Case{"blankWeight", conventional(), "<STX>S       <CR>", {"stable no digits/weight"}},
        Case{"shortForWeight", conventional(), "<STX>S 0012<CR>", {"stable short/weight needs 9"}},
        Case{"shortForMark",
             with([](auto& v) { v.StabilityPosition = QStringLiteral("12"); }),
             "<STX>S 001234<CR>",
             {"short/stability needs 12"}},
        Case{"interrupted", conventional(), "<STX>S 00<STX>S 001234<CR>", {"interrupted", stable}},
        Case{"noEnd", conventional(), "<STX>S 001234<CR><STX>S 0012", {stable, "no end"}},
        Case{"sequence", withSequence("10", "3"), "<STX>S 001234007<CR>", {"12.34 stable seq 7"}},
        Case{"sequencePastEnd",
             withSequence("10", "3"),
             "<STX>S 00123407<CR>",
             {"12.34 stable short/sequence needs 12"}},
        Case{"sequenceBeyond",
             withSequence("12", "5"),
             "<STX>S 001234007<CR>",
             {"12.34 stable short/sequence needs 16"}},
        Case{"sequenceLetters",
             withSequence("10", "3"),
             "<STX>S 0012340X7<CR>",
             {"12.34 stable non-digit/sequence at 11 X"}},
        Case{"sequenceNotTicked", withSequence("", ""), "<STX>S 001234<CR>", {"12.34 stable record field 9"}},
        Case{"weightAtZero",
             with([](auto& v) { v.WeightStart = QStringLiteral("0"); }),
             "<STX>S 001234<CR>",
             {"stable record field 5"}},
        Case{"weightNegative",
             with([](auto& v) { v.WeightStart = QStringLiteral("-4"); }),
             "<STX>S 001234<CR>",
             {"stable record field 5"}},
        Case{"weightText",
             with([](auto& v) { v.WeightLength = QStringLiteral("seis"); }),
             "<STX>S 001234<CR>",
             {"stable record field 6"}},
        Case{"weightPastMessage",
             with([](auto& v) { v.WeightLength = QStringLiteral("50"); }),
             "<STX>S 001234<CR>",
             {"stable short/weight needs 53"}},
        Case{"markAtZero",
             with([](auto& v) { v.StabilityPosition = QStringLiteral("0"); }),
             "<STX>S 001234<CR>",
             {"record field 3"}},
        Case{"noMark",
             with([](auto& v) {
                 // Both fields have to be empty for a layout without a mark; with the position
                 // left in place, an empty StableCharacter is reported as missing, as
                 // WeightLayoutTest checks.
                 v.StabilityPosition.clear();
                 v.StableCharacter.clear();
             }),
             "<STX>S 001234<CR>",
             {"12.34"}},
        Case{"decimalsText",
             with([](auto& v) { v.Decimals = QStringLiteral("x"); }),
             "<STX>S 001234<CR>",
             {"stable record field 7"}},
        Case{"tenDecimals",
             with([](auto& v) { v.Decimals = QStringLiteral("10"); }),
             "<STX>S 001234<CR>",
             {"0.0000001234 stable"}},
        Case{"tooManyDigits",
             with([](auto& v) { v.WeightLength = QStringLiteral("19"); }),
             "<STX>S 1234567890123456789<CR><STX>S 0000123456789012345<CR>",
             {"stable weight too long", "1234567890123.45 stable"}},
        Case{"codesForCharacters",
             with([](auto& v) {
                 // #2 stands for STX and 0x0d for CR, which the message in turn writes as decimal
                 // 13; the different spellings must meet in the same byte.
                 v.StartCharacter = QStringLiteral("#2");
                 v.EndCharacter = QStringLiteral("0x0d");
             }),
             "<STX>S 001234<13>",
             {stable}},
        Case{"literalCharacters",
             with([](auto& v) {
                 // The mark is compared with StableCharacter alone, here a blank, so the question
                 // mark in the second message means moving just as the M does elsewhere.
                 v.StartCharacter = QStringLiteral("$");
                 v.EndCharacter = QStringLiteral("<LF>");
                 v.StableCharacter = QStringLiteral(" ");
             }),
             "$  001234<LF>$? 001234<LF>",
             {"12.34 stable", "12.34 moving"}},
        Case{"endOnly",
             with([](auto& v) {
                 // Without a start character the first byte of the message is position 1, so mark
                 // and weight move one place down, to 1 and 3.
                 v.StartCharacter.clear();
                 v.StabilityPosition = QStringLiteral("1");
                 v.WeightStart = QStringLiteral("3");
             }),
             "S 001234<CR>M 000010<CR>",
             {stable, "0.10 moving"}},
        Case{"endOnlyJoinedLive",
             with(
                 [](auto& v) {
                     v.StartCharacter.clear();
                     v.StabilityPosition = QStringLiteral("1");
                     v.WeightStart = QStringLiteral("3");
                 }),
             "1234<CR>S 001234<CR>",
             {"incomplete", stable},
             true},
        Case{"startOnly",
             with([](auto& v) { v.EndCharacter.clear(); }),
             "<STX>S 001234<STX>S 000001",
             {stable, "0.01 stable"}},
        Case{"truTestLines",
             truTest(),
             "  452.5 kg<CR><LF>-3<CR><LF>0,25<LF><LF>ST 4<CR><LF>  12.5?<CR><LF>",
             {"452.5", "-3", "0.25", "no reading", "non-digit/weight at 7 ?"}},
        Case{"truTestLastLineWithoutBreak", truTest(), "452.5<CR><LF>453.0", {"452.5", "453.0"}},
        Case{"truTestJoinedLive", truTest(), "2.5<CR><LF>452.5<CR><LF>", {"incomplete", "452.5"}, true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(WeightLayoutTest, NamesEachWrongFieldOfTheRecord)
{
    struct Row {
        ScaleModelValues values;
        LayoutField field;
        LayoutIssue issue;
        // Whether messages can still be told apart. Only the wrong delimiters of the first four
        // rows prevent it; a wrong weight, mark, sequence or protocol field leaves the framing
        // usable.
        bool canFrame;
    };
    // Two limits are tested just outside: code 256 is one above the highest byte, and 11 decimals
    // one above the 10 that the tenDecimals case reads.
    const Row rows[] = {
        {with([](auto& v) { v.StartCharacter = QStringLiteral("STXX"); }), LayoutField::StartCharacter,
         LayoutIssue::NotACharacter, false},
        {with([](auto& v) { v.EndCharacter = QStringLiteral("STX"); }), LayoutField::EndCharacter,
         LayoutIssue::SameAsStart, false},
        {with([](auto& v) {
             // One delimiter is enough, as endOnly and startOnly show; with both empty the single
             // problem is placed on EndCharacter.
             v.StartCharacter.clear();
             v.EndCharacter.clear();
         }),
         LayoutField::EndCharacter, LayoutIssue::NoDelimiter, false},
        {with([](auto& v) { v.EndCharacter = QStringLiteral("256"); }), LayoutField::EndCharacter,
         LayoutIssue::NotACharacter, false},
        {with([](auto& v) { v.WeightStart.clear(); }), LayoutField::WeightStart, LayoutIssue::Missing, true},
        {with([](auto& v) { v.WeightStart = QStringLiteral("2.5"); }), LayoutField::WeightStart,
         LayoutIssue::NotANumber, true},
        {with([](auto& v) { v.Decimals = QStringLiteral("11"); }), LayoutField::Decimals, LayoutIssue::OutOfRange,
         true},
        {with([](auto& v) { v.StableCharacter.clear(); }), LayoutField::StableCharacter, LayoutIssue::Missing, true},
        {with([](auto& v) { v.Protocol = QStringLiteral("7"); }), LayoutField::Protocol, LayoutIssue::OutOfRange, true},
        {withSequence("0", "3"), LayoutField::SequenceStart, LayoutIssue::NotPositive, true},
    };
    for (const Row& row : rows) {
        const WeightLayout layout = WeightLayout::FromValues(row.values);
        ASSERT_EQ(layout.Problems.size(), 1);
        EXPECT_EQ(layout.Problems[0].Field, row.field);
        EXPECT_EQ(layout.Problems[0].Issue, row.issue);
        EXPECT_EQ(layout.CanFrame(), row.canFrame);
    }
    EXPECT_TRUE(WeightLayout::FromValues(conventional()).Problems.isEmpty());
    EXPECT_TRUE(WeightLayout::FromValues(truTest()).Problems.isEmpty());
}

TEST(WeightReaderBounds, NoiseAndEndlessMessagesAreLetGoWithTheirReason)
{
    const WeightLayout layout = WeightLayout::FromValues(conventional());
    // Noise this long is given up with two reasons in all, not one per Feed: in pieces of 1 there
    // are 40,010 Feeds. The few stray bytes in noiseAndNegative give no reason at all.
    const QByteArray noise(40000, 'x');
    const QByteArray frame = ParseTypedMessage(QStringLiteral("<STX>S 001234<CR>"));
    // One reason covers the whole run: the zeros after the limit are dropped until the next start
    // character, which begins a message that reads normally.
    const QByteArray endless = ParseTypedMessage(QStringLiteral("<STX>")) + QByteArray(20000, '0');
    const QStringList noiseThenFrame = {"no start", "no start", stable};
    const QStringList endlessThenFrame = {"too long", stable};
    for (qsizetype piece : {qsizetype(1), qsizetype(4096), qsizetype(100000)}) {
        EXPECT_EQ(readAll(layout, noise + frame, false, piece), noiseThenFrame) << piece;
        EXPECT_EQ(readAll(layout, endless + frame, false, piece), endlessThenFrame) << piece;
    }
}

// Messages of every length from 0 to 10,000 bytes: one too short for the
// layout says so, and a longer one still gives the weight at its positions.
TEST(WeightReaderBounds, EveryMessageLengthGivesAReadingOrAReason)
{
    const WeightLayout layout = WeightLayout::FromValues(conventional());
    WeightMessageReader reader(layout);
    struct Check : FrameSink {
        int frames = 0, read = 0;
        void Frame(const FrameReading& r) override
        {
            ++frames;
            if (r.HasWeight) {
                ++read;
                EXPECT_EQ(r.WeightUnits, 1234);
            } else {
                // Being too long isn't accepted here, so the reader's limit has to leave room for
                // 10,000 bytes and the start character.
                EXPECT_TRUE(r.Problem == FrameProblem::ShorterThanStability ||
                            r.Problem == FrameProblem::ShorterThanWeight)
                    << r.Bytes.size();
            }
        }
    } check;
    for (int length = 0; length <= 10000; ++length) {
        QByteArray message(length, '7');
        message.prepend('\x02');
        message.append('\r');
        // Mark, blank and six digits fill positions 2 to 9, so a message needs 8 bytes between its
        // delimiters. Below that the replacement would run over the end character.
        if (length >= 8)
            message.replace(1, 8, "S 001234");
        reader.Feed(message, check);
    }
    reader.Finish(check);
    EXPECT_EQ(check.frames, 10001);
    // Lengths 0 to 7, eight of them, are too short, which leaves 9993.
    EXPECT_EQ(check.read, 10001 - 8); // every message with room for the weight
}

TEST(WeightReaderBounds, RandomBytesNeverCrashAndKeepMemoryBounded)
{
    std::mt19937 random(17);
    const WeightLayout layouts[] = {WeightLayout::FromValues(conventional()), WeightLayout::FromValues(truTest()),
                                    WeightLayout::FromValues(withSequence("10", "3"))};
    for (const WeightLayout& layout : layouts) {
        WeightMessageReader reader(layout, true);
        struct Sink : FrameSink {
            void Frame(const FrameReading& r) override
            {
                EXPECT_LE(r.Bytes.size(), WeightMessageReader::MaxKept);
                if (r.HasWeight) {
                    EXPECT_GE(r.WeightSpan.First, 1);
                }
            }
        } sink;
        for (int round = 0; round < 200; ++round) {
            QByteArray bytes(static_cast<qsizetype>(random() % 4096), '\0');
            // One byte in eight is drawn from STX, CR and LF. With the chance hits among the
            // others, each of the three comes about once in 22 bytes instead of once in 256, so
            // message borders turn up often.
            for (char& b : bytes)
                b = static_cast<char>(random() % 8 == 0 ? "\x02\r\n"[random() % 3] : random() % 256);
            reader.Feed(bytes, sink);
        }
        reader.Finish(sink);
    }
}

TEST(ControlCharactersTest, TypedAndShownTheSameWay)
{
    // Names work in either case and codes in decimal or hexadecimal. An angle bracket that doesn't
    // open a name or code stays as typed, the real line break is dropped, and é becomes the single
    // byte E9: 11 bytes in all.
    const QByteArray bytes = ParseTypedMessage(QStringLiteral("<STX>a<b<13><0x0A><nak>\n<DEL>é<>"));
    // The literal is split after \x02 because the a that follows would be read as another
    // hexadecimal digit.
    EXPECT_EQ(bytes, QByteArray("\x02"
                                "a<b\r\n\x15\x7f\xe9<>",
                                11));
    EXPECT_EQ(ShowBytes(bytes), QStringLiteral("<STX>a<b<CR><LF><NAK><DEL><0xE9><>"));
    bool unreadable = false;
    EXPECT_EQ(ReadStoredCharacter(QStringLiteral(" "), &unreadable), ' ');
    EXPECT_EQ(ReadStoredCharacter(QStringLiteral("2"), &unreadable), '2'); // one character is itself
    EXPECT_EQ(ReadStoredCharacter(QStringLiteral("02"), &unreadable), 2);  // a longer one is a code
    EXPECT_EQ(ReadStoredCharacter(QStringLiteral("<etx>"), &unreadable), 3);
    // An empty field is no character but no error either, so the flag stays false; 0x1FF doesn't
    // fit in one byte and sets it.
    EXPECT_FALSE(ReadStoredCharacter(QStringLiteral(""), &unreadable).has_value());
    EXPECT_FALSE(unreadable);
    EXPECT_FALSE(ReadStoredCharacter(QStringLiteral("0x1FF"), &unreadable).has_value());
    EXPECT_TRUE(unreadable);
}

} // namespace
