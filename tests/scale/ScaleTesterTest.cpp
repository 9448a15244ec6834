// The scale tester driven through its widgets: opened from the detail
// screen on unsaved values, a typed message, and a simulated scale sending
// continuously on a pseudo-terminal and on a local TCP server, then going
// away.

#include "ScaleFixture.h"
#include "ScreenDriver.h"

#include "ScriptedPresenter.h"
#include "platform/db/sql/QtPrinting.h"
#include "scale/MessageRuler.h"
#include "scale/U_Balanca.h"
#include "scale/U_BalancaDetalhe.h"
#include "scale/U_TesteBalanca.h"
#include "support/WeightMessageSamples.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/LangDispatcher.h"
#include "ui/Memo.h"
#include "ui/MenuItem.h"
#include "ui/Panel.h"
#include "ui/SpeedButton.h"
#include "ui/data/DBEdit.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <memory>
#include <pty.h>
#include <thread>
#include <unistd.h>

namespace {

// This is the longest that a wait may take, in milliseconds. A wait ends as soon as its condition
// holds, so a generous limit costs time only when a test fails.
constexpr int WaitMs = 20000;

// A scale at 115,200 baud sends about 11,520 bytes a second.
constexpr int BytesPerSecond = 115200 / 10;

// The conventional layout with the weighing sequence at 10 to 13.
scale::ScaleModelValues conventional() { return samples::WithSequence(QStringLiteral("10"), QStringLiteral("4")); }

// The message number travels inside the message as its sequence, so a test can tell which message
// is on the screen.
QByteArray frame(int n) { return samples::SequencedMessage(n); }

// qWaitFor keeps the event loop running while it waits, so timers, sockets and the window go on
// working. It returns false when the time is up.
bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, WaitMs); }

using ScaleTester = ScaleTest;

// This opens the tester without a modal call, so a test can go on driving it directly. The caller
// owns the window, which goes away with the returned pointer.
std::unique_ptr<TF_TesteBalanca> openTester(const scale::ScaleModelValues& values)
{
    std::unique_ptr<TF_TesteBalanca> tester(ui::CreateForm<TF_TesteBalanca>(nullptr, values));
    EXPECT_TRUE(uitest::ShowAndActivate(*tester));
    return tester;
}

// This replaces the whole text as a user would, by selecting all, deleting and typing. Real key
// events make the field react as it does to a person.
void typeInto(ui::TWinControl* control, const QString& text)
{
    control->SetFocus();
    QTest::keyClick(control->Widget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(control->Widget(), Qt::Key_Delete);
    QTest::keyClicks(control->Widget(), text);
}

// Pictures are taken only when the variable names a folder; in an ordinary run this does nothing,
// and it does not affect the result of a test.
void saveShot(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("ORVEK_SHOT_DIR");
    if (!folder.isEmpty())
        window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The tester opens on top of the detail screen, which itself stands on the list, so the handlers
// are nested in the same order. The record is compared before and after.
TEST_F(ScaleTester, OpensFromTheDetailScreenOnTheValuesTypedAndLeavesTheRecordAlone)
{
    TF_Balanca& list = OpenList();
    const int row = screen::RowShowing(list.grdBalancaDBTableView1, QStringLiteral("NOME_MODELO_BALANCA"),
                                       QStringLiteral("BALANÇA CONVENCIONAL"));
    ASSERT_GE(row, 0);
    const QString key = QStringLiteral("2");
    const QString before = StoredModel(key, QStringLiteral("TAMANHO_PESO, CASAS_DECIMAIS_PESO"));
    EXPECT_EQ(before, QStringLiteral("6|1"));
    screen::ClickRow(list.grdBalancaDBTableView1, row);
    uitest::ScriptedPresenter dialogs;
    dialogs.Answer(ui::mrNo); // leaving the detail screen without saving
    // This is set inside the inner handler, so the test fails at the end if the tester never
    // opened.
    bool tested = false;
    screen::OnModal<TF_BalancaDetalhe>([&](TF_BalancaDetalhe& d) {
        // Typed, not saved, and still focused when Testar is pressed.
        screen::TypeInto(d.edtTamanhoPeso, QStringLiteral("5"));
        // The handler is set up before Ctrl+T is pressed below, because that key press returns
        // only once the tester has closed.
        screen::OnModal<TF_TesteBalanca>([&](TF_TesteBalanca& t) {
            tested = true;
            // The length is the 5 just typed and not the stored 6. Starting at position 4, the
            // weight ends at 4 + 5 - 1 = 8.
            EXPECT_EQ(t.Layout().Weight.Length, 5);
            EXPECT_EQ(t.Layout().Weight.First, 4);
            EXPECT_TRUE(t.lblRegistro->Caption().contains(QStringLiteral("posições 4 a 8")))
                << t.lblRegistro->Caption().toStdString();
            EXPECT_TRUE(t.lblComoLer->Caption().contains(QStringLiteral("a partir de 1")));
            // Positions count from 1 at the STX: S or M stands at 2, the weight at 4 to 8 and the
            // CR at 9. The A of the second message is therefore at position 5, and the LF between
            // the two belongs to neither.
            typeInto(t.memMensagem, QStringLiteral("<STX>S 12345<CR><LF><STX>M 1A345<CR>"));
            // The newest message: where the record reads, and why it cannot.
            EXPECT_EQ(t.Mensagens(), 2);
            // Both messages were framed, but only the first one gives a weight.
            EXPECT_EQ(t.Lidas(), 1);
            EXPECT_EQ(t.lblPeso->Caption(), QStringLiteral("—"));
            // The stability stands outside the weight, so it is still read when the weight cannot
            // be.
            EXPECT_EQ(t.lblEstabilidade->Caption(), QStringLiteral("instável"));
            EXPECT_EQ(t.lblProblema->Caption(), QStringLiteral("O peso tem A na posição 5, que não é um dígito"));
            // The list puts the newest message on top. With one decimal place, the digits 12345
            // read as 1234,5.
            EXPECT_EQ(t.memMensagens->Lines(),
                      QStringList({QStringLiteral("<STX>M 1A345<CR>   instável · ✗ O peso tem A na posição 5, que "
                                                  "não é um dígito"),
                                   QStringLiteral("<STX>S 12345<CR>   1234,5 · estável")}));
            EXPECT_EQ(t.rulMensagem->ColourAt(2), TMessageRuler::StabilityColour());
            EXPECT_EQ(t.rulMensagem->ColourAt(4), TMessageRuler::WeightColour());
            EXPECT_EQ(t.rulMensagem->ColourAt(8), TMessageRuler::WeightColour());
            // Position 9 is the CR, just behind the weight.
            EXPECT_NE(t.rulMensagem->ColourAt(9), TMessageRuler::WeightColour());
            saveShot(t.Dialog(), QStringLiteral("scale-tester-typed"));
            screen::PressKey(t, Qt::Key_Escape);
        });
        saveShot(d.Dialog(), QStringLiteral("scale-detail-testar"));
        screen::PressKey(d, Qt::Key_T, Qt::ControlModifier);
        // The typed length was never saved, so leaving asks, and the queued No throws it away.
        screen::PressKey(d, Qt::Key_Escape);
    });
    screen::Click(list.B_Altera);
    EXPECT_TRUE(tested);
    EXPECT_EQ(StoredModel(key, QStringLiteral("TAMANHO_PESO, CASAS_DECIMAIS_PESO")), before);
}

// The buttons are checked on the detail form that exists as soon as the list is open, without
// showing it.
TEST_F(ScaleTester, TheTestCommandStandsAfterGravaAndSpeaksTheLanguage)
{
    TF_Balanca& list = OpenList();
    TF_BalancaDetalhe* d = F_BalancaDetalhe;
    ASSERT_TRUE(d);
    // The command starts exactly where Grava ends, with no gap between them.
    EXPECT_EQ(d->B_Testar->Left(), d->B_Grava->Left() + d->B_Grava->Width());
    EXPECT_GT(d->B_Sair->Left(), d->B_Testar->Left());
    EXPECT_EQ(d->Testar1->ShortCut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    // The detail form already exists here and must change its caption, while the tester below is
    // created after the switch and must start in English.
    ui::TsiLangDispatcher::Main()->SetActiveLanguage(ui::TsiLangDispatcher::English);
    EXPECT_EQ(d->B_Testar->Caption(), QStringLiteral("&Test"));
    std::unique_ptr<TF_TesteBalanca> t(ui::CreateForm<TF_TesteBalanca>(nullptr, conventional()));
    EXPECT_EQ(t->Caption(), QStringLiteral("Scale Test"));
    scale::FrameReading moving;
    // The reading is built by hand, so the sentence is tested without a message that causes it;
    // the 9 is the position that must appear in the text.
    moving.Problem = scale::FrameProblem::ShorterThanWeight;
    moving.Needed = 9;
    EXPECT_EQ(t->ProblemText(moving), QStringLiteral("The message ends before position 9, the end of the weight"));
    // The language belongs to the whole application, so it is set back for the tests that follow.
    ui::TsiLangDispatcher::Main()->SetActiveLanguage(ui::TsiLangDispatcher::Portuguese);
    (void)list;
}

// The record has two faults at once, and the caption has to name both of them.
TEST_F(ScaleTester, ARecordThatCannotFrameSaysWhyAndReadsNothing)
{
    scale::ScaleModelValues values = conventional();
    // With the same character at both ends, a reader could not tell where a message stops and the
    // next one starts.
    values.EndCharacter = QStringLiteral("STX");
    values.WeightStart = QStringLiteral("-1");
    auto t = openTester(values);
    EXPECT_EQ(t->lblProblemasRegistro->Caption(),
              QStringLiteral("Caracter Fim String: é o mesmo caractere do início, e o início e o fim de uma mensagem "
                             "não se distinguiriam. Posição Início Peso: as posições e os tamanhos começam em 1, e "
                             "está -1."));
    typeInto(t->memMensagem, QStringLiteral("<STX>S 001234<STX>"));
    // The typed text would look like a message, but without a usable layout nothing is framed, so
    // the count stays at zero.
    EXPECT_EQ(t->Mensagens(), 0);
}

TEST_F(ScaleTester, ATruTestLineIsReadAsItsPlainOutput)
{
    scale::ScaleModelValues values;
    // This is the code under which the Tru-Test protocol is stored.
    values.Protocol = QStringLiteral("2");
    values.WeightStart = QStringLiteral("4"); // disabled on the detail screen, not read
    auto t = openTester(values);
    EXPECT_TRUE(t->lblRegistro->Caption().startsWith(QStringLiteral("Tru-Test: uma leitura por linha")));
    EXPECT_TRUE(t->lblProblemasRegistro->Caption().isEmpty());
    typeInto(t->memMensagem, QStringLiteral("  452.5 kg<CR><LF>"));
    EXPECT_EQ(t->lblPeso->Caption(), QStringLiteral("452,5 kg"));
    EXPECT_EQ(t->lblEstabilidade->Caption(), QStringLiteral("estabilidade não lida"));
    // The ruler colours where the weight was found in the line.
    EXPECT_NE(t->rulMensagem->ColourAt(2), TMessageRuler::WeightColour());
    // Two spaces come first, so 452.5 covers positions 3 to 7, with a space on either side of it.
    EXPECT_EQ(t->rulMensagem->ColourAt(3), TMessageRuler::WeightColour());
    EXPECT_EQ(t->rulMensagem->ColourAt(7), TMessageRuler::WeightColour());
    EXPECT_NE(t->rulMensagem->ColourAt(8), TMessageRuler::WeightColour());
    // The unit is the indicator's: a pound reading says so.
    typeInto(t->memMensagem, QStringLiteral("    0.0 lb<CR>"));
    EXPECT_EQ(t->lblPeso->Caption(), QStringLiteral("0,0 lb"));
}

// ------------------------------------------------------------------ serial

struct PseudoTerminal {
    // A value of -1 means that the end is not open.
    int master = -1;
    int slave = -1;
    QString path;
    // If no terminal can be opened the path stays empty, and the test checks that before using it.
    PseudoTerminal()
    {
        char name[256] = {};
        if (openpty(&master, &slave, name, nullptr, nullptr) == 0)
            path = QString::fromLocal8Bit(name);
    }
    // The slave end is held open until here; the tester opens the same device for itself through
    // its path.
    ~PseudoTerminal()
    {
        closeMaster();
        if (slave >= 0)
            ::close(slave);
    }
    // The descriptor is reset after closing, so the destructor can call this again without closing
    // a number that the system may have given to something else.
    void closeMaster()
    {
        if (master >= 0)
            ::close(master);
        master = -1;
    }
};

// Writes messages 1..count at the pace of 115,200 baud.
void sendPaced(int fd, int count)
{
    using namespace std::chrono;
    // Every pause is measured from this one start, so a late wake-up is made up for later and
    // delays do not add up.
    const auto start = steady_clock::now();
    qint64 sent = 0;
    for (int n = 1; n <= count; ++n) {
        const QByteArray bytes = frame(n);
        // A write may take only part of the bytes, so the loop goes on from where the last one
        // stopped.
        for (qsizetype at = 0; at < bytes.size();) {
            const ssize_t w = ::write(fd, bytes.constData() + at, static_cast<size_t>(bytes.size() - at));
            // When the terminal takes no more, the sender gives up, and the missing messages show
            // in the test's count.
            if (w <= 0)
                return;
            at += w;
        }
        sent += bytes.size();
        // The wake-up time follows from the bytes sent so far: after 11,520 bytes it lies exactly
        // one second after the start.
        std::this_thread::sleep_until(start + microseconds(sent * 1000000 / BytesPerSecond));
    }
}

// The test covers a whole session: start, a steady stream without loss, and the port going away
// while the tester is still reading.
TEST_F(ScaleTester, ReadsASerialScaleAt115200BaudAndSaysWhenThePortGoes)
{
    PseudoTerminal pty;
    ASSERT_FALSE(pty.path.isEmpty());
    auto t = openTester(conventional());
    screen::Choose(t->cbOrigem, QStringLiteral("Porta serial"));
    EXPECT_TRUE(t->pnlSerial->Visible());
    typeInto(t->edtPorta, pty.path);
    screen::Choose(t->cbVelocidade, QStringLiteral("115200"));
    screen::Click(t->B_Inicia);
    // If reading did not start, the state label says why, and there is no point in sending.
    ASSERT_TRUE(t->Lendo()) << t->lblEstado->Caption().toStdString();
    EXPECT_FALSE(t->B_Inicia->Enabled());

    constexpr int count = 1000; // about a second and a half
    // The scale writes from its own thread, because this one has to run the event loop for the
    // tester to receive anything.
    std::thread scale(sendPaced, pty.master, count);
    // The result is kept and checked only after the join. Leaving the test while the thread is
    // still joinable would end the whole program.
    const bool all = waitFor([&] { return t->Mensagens() >= count; });
    scale.join();
    EXPECT_TRUE(all) << t->Mensagens();
    // The labels are brought up to date before they are compared, so they show the last message.
    t->Refresh();
    EXPECT_EQ(t->Lidas(), count); // nothing dropped, nothing misread
    // The weight 10,00 and the sequence 1000 belong to the last message, so the display has kept
    // up with the stream.
    EXPECT_EQ(t->lblPeso->Caption(), QStringLiteral("10,00"));
    EXPECT_EQ(t->lblSequencia->Caption(), QStringLiteral("sequência 1000"));
    saveShot(t->Dialog(), QStringLiteral("scale-tester-serial"));

    // The adapter is pulled out.
    pty.closeMaster();
    // Nobody presses stop here: the tester has to notice by itself that the other end is gone.
    ASSERT_TRUE(waitFor([&] { return !t->Lendo(); }));
    EXPECT_EQ(t->lblEstado->Caption(),
              QStringLiteral("A porta %1 deixou de responder durante a leitura (o adaptador foi desconectado?).")
                  .arg(pty.path));
    // After the loss the window must allow another start, so the button and the choice of source
    // are enabled again.
    EXPECT_TRUE(t->B_Inicia->Enabled());
    EXPECT_TRUE(t->cbOrigem->Enabled());
}

TEST_F(ScaleTester, APortThatDoesNotExistIsNamedAndTheWindowStaysUsable)
{
    auto t = openTester(conventional());
    screen::Choose(t->cbOrigem, QStringLiteral("Porta serial"));
    typeInto(t->edtPorta, QStringLiteral("/dev/ttyUSB_nao_existe"));
    screen::Click(t->B_Inicia);
    // A missing port is reported by the click itself, so the test does not wait for it.
    EXPECT_FALSE(t->Lendo());
    EXPECT_EQ(t->lblEstado->Caption(), QStringLiteral("A porta /dev/ttyUSB_nao_existe não existe neste computador."));
    // The same window reads a typed message right after.
    screen::Choose(t->cbOrigem, QStringLiteral("Mensagem digitada"));
    // The six digits at 4 to 9 are the weight, 001234, which reads as 12,34 with two decimals. The
    // sequence is the 0007 at 10 to 13.
    typeInto(t->memMensagem, QStringLiteral("<STX>S 0012340007<CR>"));
    EXPECT_EQ(t->lblPeso->Caption(), QStringLiteral("12,34"));
    EXPECT_EQ(t->lblSequencia->Caption(), QStringLiteral("sequência 7"));
}

TEST_F(ScaleTester, APortTheUserMayNotOpenNamesTheSerialPortGroup)
{
    auto t = openTester(conventional());
    screen::Choose(t->cbOrigem, QStringLiteral("Porta serial"));
    const QString port = QStringLiteral("/dev/ttyS0");
    typeInto(t->edtPorta, port);
    // The sentence is checked directly, so it is covered even on a machine where the port can be
    // opened or does not exist.
    EXPECT_EQ(t->FailureText(TScaleSource::Failure::PortNoPermission, QStringLiteral("dialout")),
              QStringLiteral("Este usuário não tem permissão para abrir a porta /dev/ttyS0: é preciso pertencer ao "
                             "grupo da porta serial (dialout) e entrar de novo no sistema."));
    // The refusal itself needs an ordinary user outside the port's group.
    if (!QFile::exists(port) || ::access(port.toLocal8Bit().constData(), R_OK | W_OK) == 0)
        GTEST_SKIP() << "this user may open " << port.toStdString();
    // This is reached only when the port exists and the system denies this user access to it.
    screen::Click(t->B_Inicia);
    EXPECT_FALSE(t->Lendo());
    EXPECT_TRUE(t->lblEstado->Caption().contains(QStringLiteral("grupo da porta serial")))
        << t->lblEstado->Caption().toStdString();
}

// ------------------------------------------------------------------ network

// An indicator on the network: sends messages 1..count at the pace of
// 115,200 baud to whoever connects, then hangs up.
class NetworkScale {
public:
    explicit NetworkScale(int count) : count_(count)
    {
        // No port number is given, so the system picks a free one and tests cannot collide; Port
        // tells the tester which it is.
        server_.listen(QHostAddress::LocalHost);
        // Sending starts with the connection and not before, so the first message is not lost.
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            client_ = server_.nextPendingConnection();
            timer_.start(5);
        });
        QObject::connect(&timer_, &QTimer::timeout, &server_, [this] { send(); });
    }
    quint16 Port() const { return server_.serverPort(); }
    // These are the exact bytes handed to the socket, for comparison with the capture file.
    QByteArray Sent() const { return sent_; }

private:
    void send()
    {
        // 5 ms at 115,200 baud: about 58 bytes.
        const qint64 due = static_cast<qint64>(clock_.elapsed()) * BytesPerSecond / 1000;
        if (!clock_.isValid())
            clock_.start();
        // Whole messages are sent until the pace is reached; at 100 ms that is 1,152 bytes. The
        // last one may go a little past the mark, and the following calls then wait for the time
        // to catch up.
        while (next_ <= count_ && sent_.size() < std::max<qint64>(due, 1)) {
            const QByteArray bytes = frame(next_++);
            client_->write(bytes);
            sent_ += bytes;
        }
        if (next_ > count_) {
            timer_.stop();
            // Qt first writes out what is still waiting in the socket and closes it afterwards, so
            // the last messages arrive before the hang-up.
            client_->disconnectFromHost();
        }
    }

    QTcpServer server_;
    // The socket belongs to the server that handed it out, so it is not deleted here.
    QTcpSocket* client_ = nullptr;
    QTimer timer_;
    QElapsedTimer clock_;
    QByteArray sent_;
    int count_;
    // Messages are numbered from 1, so the last one sent is count_ itself.
    int next_ = 1;
};

// The indicator and the tester share this thread, and the event loop inside waitFor drives them
// both.
TEST_F(ScaleTester, ReadsANetworkIndicatorCapturesItAndSaysWhenItHangsUp)
{
    constexpr int count = 600;
    NetworkScale indicator(count);
    auto t = openTester(conventional());
    QTemporaryDir folder;
    // A path holding what looks like a placeholder is shown as it is.
    const QString capture = folder.filePath(QStringLiteral("captura %2.bin"));
    // The question for a file name is replaced by a fixed answer, so no file dialog opens.
    t->AskCaptureFile = [&] { return capture; };
    // The capture starts before the connection, so the file holds the stream from its first byte.
    screen::Click(t->B_Captura);
    ASSERT_TRUE(t->Capturando()) << t->lblCaptura->Caption().toStdString();

    screen::Choose(t->cbOrigem, QStringLiteral("Indicador em rede"));
    typeInto(t->edtEndereco, QStringLiteral("127.0.0.1"));
    typeInto(t->edtPortaTcp, QString::number(indicator.Port()));
    screen::Click(t->B_Inicia);
    // The end of reading is awaited and not a message count, because the checks below are about
    // the state after the hang-up.
    ASSERT_TRUE(waitFor([&] { return !t->Lendo(); })) << t->Mensagens();
    t->Refresh();
    EXPECT_EQ(t->lblEstado->Caption(),
              QStringLiteral("O indicador em 127.0.0.1:%1 encerrou a conexão.").arg(indicator.Port()));
    EXPECT_EQ(t->Mensagens(), count);
    EXPECT_EQ(t->Lidas(), count);
    // The last weight went with the connection; the messages stay listed.
    EXPECT_EQ(t->lblPeso->Caption(), QStringLiteral("—"));
    EXPECT_EQ(t->lblEstabilidade->Caption(), QString());
    EXPECT_FALSE(t->memMensagens->Text().isEmpty());

    // The capture is stopped before the file is read, so that it is complete.
    screen::Click(t->B_Captura);
    EXPECT_FALSE(t->Capturando());
    QFile file(capture);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file must match byte for byte what was sent, control characters included.
    EXPECT_EQ(file.readAll(), indicator.Sent());
    // The path is joined with plus signs and stays outside arg(), which would take the %2 in it
    // for a marker.
    EXPECT_EQ(t->lblCaptura->Caption(),
              QStringLiteral("Captura gravada em ") + capture + QStringLiteral(": %1 bytes").arg(indicator.Sent().size()));
}

TEST_F(ScaleTester, ARefusedConnectionOrABadPortIsSaidPlainly)
{
    quint16 closedPort = 0;
    {
        // The probe borrows a free port from the system and gives it back at the end of the block,
        // so nothing is listening there when the tester connects.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        closedPort = probe.serverPort();
    }
    auto t = openTester(conventional());
    screen::Choose(t->cbOrigem, QStringLiteral("Indicador em rede"));
    typeInto(t->edtEndereco, QStringLiteral("127.0.0.1"));
    // Zero lies just below the lowest port allowed. It is refused by the click itself, before any
    // connection is tried.
    typeInto(t->edtPortaTcp, QStringLiteral("0"));
    screen::Click(t->B_Inicia);
    EXPECT_EQ(t->lblEstado->Caption(), QStringLiteral("Porta TCP inválida: informe um número de 1 a 65535."));
    typeInto(t->edtPortaTcp, QString::number(closedPort));
    screen::Click(t->B_Inicia);
    // Unlike the bad number, the refusal comes from the network, so it has to be waited for.
    ASSERT_TRUE(waitFor([&] { return !t->Lendo(); }));
    EXPECT_EQ(t->lblEstado->Caption(),
              QStringLiteral("O indicador em 127.0.0.1:%1 recusou a conexão.").arg(closedPort));
    // A refused connection must leave the window ready for another attempt.
    EXPECT_TRUE(t->B_Inicia->Enabled());
}

} // namespace
