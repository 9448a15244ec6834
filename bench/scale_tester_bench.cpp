// The weight-message reader and the scale tester window, each against a
// peer doing the same work, in alternating rounds; each figure is the
// median of the per-round ratios with its spread.
//
// - Reader: 200,000 messages of the demo's conventional layout (17 bytes,
//   weighing sequence included) read in 4 KiB pieces, against a bare
//   parser that only splits at CR and converts the weight's digits (no
//   validation, no reasons). The goal: at least 1,000,000 messages a second.
// - Window: the tester reading a local TCP indicator that sends 2 MiB of
//   messages as fast as the connection takes them, against a bare socket
//   feeding the reader alone. The goal: far above 115,200 baud (11,520
//   bytes a second), the fastest a serial indicator sends.

#include "GoalTable.h"
#include "RoundRatios.h"
#include "scale/U_TesteBalanca.h"
#include "scale/reader/WeightMessageReader.h"
#include "support/WeightMessageSamples.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/SpeedButton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int Rounds = 15;
constexpr double SerialBytesPerSecond = 115200.0 / 10;
// "Far above" the fastest serial indicator: ten times its rate.
constexpr double WindowBytesPerSecondGoal = 10 * SerialBytesPerSecond;
constexpr double ReaderMessagesPerSecondGoal = 1000000;

scale::ScaleModelValues conventional() { return samples::WithSequence(QStringLiteral("10"), QStringLiteral("4")); }

QByteArray messages(int count)
{
    QByteArray bytes;
    bytes.reserve(count * 17);
    for (int n = 0; n < count; ++n)
        bytes += samples::SequencedMessage(n);
    return bytes;
}

struct Figures {
    RoundRatios ratios;
    std::vector<double> subject; // per second
    std::vector<double> peer;
};

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

void report(benchmark::State& state, const Figures& f, const char* unit)
{
    state.counters[std::string(unit) + "/s"] = percentile(f.subject, 0.5);
    state.counters[std::string("peer ") + unit + "/s"] = percentile(f.peer, 0.5);
    state.counters["ratio"] = f.ratios.Median();
}

class Counter : public scale::FrameSink {
public:
    long long frames = 0, sum = 0;
    void Frame(const scale::FrameReading& r) override
    {
        ++frames;
        sum += r.WeightUnits;
    }
};

// What a parser does that trusts every message: split at CR, take the
// weight's digits at the layout's place.
long long bareParse(const QByteArray& bytes, long long& frames)
{
    long long sum = 0;
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    while (p < end) {
        const char* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(end - p)));
        if (!cr)
            break;
        const char* stx = static_cast<const char*>(std::memchr(p, '\x02', static_cast<size_t>(cr - p)));
        if (stx && cr - stx >= 9) {
            long long w = 0;
            for (const char* d = stx + 3; d < stx + 9; ++d)
                w = w * 10 + (*d - '0');
            sum += w;
            ++frames;
        }
        p = cr + 1;
    }
    return sum;
}

void BM_Reader_Messages(benchmark::State& state)
{
    constexpr int count = 200000;
    const QByteArray bytes = messages(count);
    const scale::WeightLayout layout = scale::WeightLayout::FromValues(conventional());
    Figures f;
    for (auto _ : state) {
        for (int round = 0; round < Rounds; ++round) {
            double readerSeconds = 0, peerSeconds = 0;
            for (int side = 0; side < 2; ++side) {
                const bool readerFirst = round % 2 == 0;
                const bool reader = (side == 0) == readerFirst;
                QElapsedTimer clock;
                clock.start();
                if (reader) {
                    scale::WeightMessageReader r(layout);
                    Counter c;
                    for (qsizetype at = 0; at < bytes.size(); at += 4096)
                        r.Feed(QByteArrayView(bytes).sliced(at, std::min<qsizetype>(4096, bytes.size() - at)), c);
                    benchmark::DoNotOptimize(c.sum);
                    readerSeconds = clock.nsecsElapsed() / 1e9;
                    if (c.frames != count)
                        state.SkipWithError("the reader lost messages");
                } else {
                    long long frames = 0;
                    benchmark::DoNotOptimize(bareParse(bytes, frames));
                    peerSeconds = clock.nsecsElapsed() / 1e9;
                }
            }
            f.subject.push_back(count / readerSeconds);
            f.peer.push_back(count / peerSeconds);
            f.ratios.Add(readerSeconds, peerSeconds);
        }
    }
    report(state, f, "messages");
    ReportRateGoal("scale", "weight messages read a second (median of rounds)", percentile(f.subject, 0.5) / 1e6,
                   "M/s", ReaderMessagesPerSecondGoal / 1e6);
    ReportRatioFigure("scale", "the reader vs a bare parser that trusts every message", f.ratios);
}

// An indicator that sends everything at once to whoever connects, then
// hangs up.
class FloodingIndicator {
public:
    explicit FloodingIndicator(const QByteArray& bytes) : bytes_(bytes)
    {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            QTcpSocket* client = server_.nextPendingConnection();
            client->write(bytes_);
            client->disconnectFromHost();
        });
    }
    quint16 Port() const { return server_.serverPort(); }

private:
    QByteArray bytes_;
    QTcpServer server_;
};

bool waitUntil(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 60000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void BM_Tester_TcpFlood(benchmark::State& state)
{
    const int count = 2 * 1024 * 1024 / 17;
    const QByteArray bytes = messages(count);
    FloodingIndicator indicator(bytes);
    const scale::WeightLayout layout = scale::WeightLayout::FromValues(conventional());
    Figures f;
    for (auto _ : state) {
        for (int round = 0; round < Rounds; ++round) {
            double windowSeconds = 0, peerSeconds = 0;
            for (int side = 0; side < 2; ++side) {
                const bool windowFirst = round % 2 == 0;
                const bool window = (side == 0) == windowFirst;
                QElapsedTimer clock;
                if (window) {
                    std::unique_ptr<TF_TesteBalanca> t(ui::CreateForm<TF_TesteBalanca>(nullptr, conventional()));
                    t->Show();
                    t->cbOrigem->SetItemIndex(TF_TesteBalanca::orRede);
                    t->edtEndereco->SetText(QStringLiteral("127.0.0.1"));
                    t->edtPortaTcp->SetText(QString::number(indicator.Port()));
                    clock.start();
                    t->B_Inicia->Click();
                    if (!waitUntil([&] { return t->Mensagens() >= count; }))
                        state.SkipWithError("the window lost messages");
                    windowSeconds = clock.nsecsElapsed() / 1e9;
                } else {
                    scale::WeightMessageReader reader(layout, true);
                    Counter c;
                    QTcpSocket socket;
                    QObject::connect(&socket, &QTcpSocket::readyRead, &socket,
                                     [&] { reader.Feed(socket.readAll(), c); });
                    clock.start();
                    socket.connectToHost(QStringLiteral("127.0.0.1"), indicator.Port());
                    if (!waitUntil([&] { return c.frames >= count; }))
                        state.SkipWithError("the bare reader lost messages");
                    peerSeconds = clock.nsecsElapsed() / 1e9;
                }
            }
            f.subject.push_back(bytes.size() / windowSeconds);
            f.peer.push_back(bytes.size() / peerSeconds);
            f.ratios.Add(windowSeconds, peerSeconds);
        }
    }
    report(state, f, "bytes");
    state.counters["x 115200 baud"] = percentile(f.subject, 0.5) / SerialBytesPerSecond;
    ReportRateGoal("scale", "the tester window reading a TCP flood, bytes a second (median of rounds)",
                   percentile(f.subject, 0.5) / 1e6, "MB/s", WindowBytesPerSecondGoal / 1e6);
    ReportRatioFigure("scale", "the window vs a bare socket feeding the reader alone", f.ratios);
}

} // namespace

BENCHMARK(BM_Reader_Messages)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tester_TcpFlood)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
