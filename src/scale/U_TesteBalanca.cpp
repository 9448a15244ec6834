/*
 * Tries a record's message layout on what a scale sends, taken from typed text, a serial port or a
 * network connection. Every origin ends in bytesArrived, which copies the bytes to an open capture
 * file and feeds them to reader_; the reader reports each message through Sink to frameArrived,
 * which counts it and keeps the latest ones. Nothing is drawn there: Refresh draws what has
 * changed, called by a timer while a source is live and directly elsewhere. startReading makes a
 * new reader, so it has to run before any byte of a new source arrives. What the user may press
 * follows source_.Active(), so enableCommands is called after each start, stop or failure.
 */
#include "U_TesteBalanca.h"

#include "MessageRuler.h"
#include "data/U_Datamodule_Library.h"
#include "scale/reader/ControlCharacters.h"
#include "ui/ComboBox.h"
#include "ui/Colors.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/Lang.h"
#include "ui/LangDispatcher.h"
#include "ui/Memo.h"
#include "ui/MenuItem.h"
#include "ui/Panel.h"
#include "ui/PopupMenu.h"
#include "ui/SpeedButton.h"

#include <QDir>
#include <QFileDialog>
#include <QTimer>

using scale::FrameProblem;
using scale::FrameReading;
using scale::LayoutField;
using scale::LayoutIssue;

namespace {

// The screen is brought up to date this often while a scale sends: a scale
// at 115,200 baud sends hundreds of messages a second, more than anyone
// can read, and redrawing for each would only slow the window down.
constexpr int RefreshMs = 100;

constexpr int WindowWidth = 780;
constexpr int FieldLeft = 110;

// startSerial turns the chosen text back into a number, so the entries must stay plain digits. The
// default is found by looking up 9600 in this list.
const QStringList Bauds = {QStringLiteral("1200"),  QStringLiteral("2400"),  QStringLiteral("4800"),
                           QStringLiteral("9600"),  QStringLiteral("19200"), QStringLiteral("38400"),
                           QStringLiteral("57600"), QStringLiteral("115200")};

} // namespace

// Receives the reader's messages on the form's behalf, so that the form need not be a FrameSink
// itself. The form owns its sink and so outlives the reference held here.
class TF_TesteBalanca::Sink : public scale::FrameSink {
public:
    explicit Sink(TF_TesteBalanca& form) : form_(form) {}
    void Frame(const FrameReading& reading) override { form_.frameArrived(reading); }

private:
    TF_TesteBalanca& form_;
};

// The layout is worked out once from the values passed in, so later edits to the record do not
// reach an open window. The sink is given the form while it is still under construction, which
// works because it only stores the reference.
TF_TesteBalanca::TF_TesteBalanca(db::TComponent* owner, const scale::ScaleModelValues& values)
    : TF_Single_Form5(owner), layout_(scale::WeightLayout::FromValues(values)), sink_(std::make_unique<Sink>(*this)),
      refresh_(std::make_unique<QTimer>())
{
    SetName(QStringLiteral("F_TesteBalanca"));
    SetCaption(QStringLiteral("Teste de Balança"));
    SetClientWidth(WindowWidth);
    SetClientHeight(660);
    SetPosition(ui::poScreenCenter);
    build();
    buildTranslations();

    refresh_->setInterval(RefreshMs);
    // The form owns the timer, so the connection and the pointer captured in it end with the form.
    QObject::connect(refresh_.get(), &QTimer::timeout, [this] { Refresh(); });
    source_.OnBytes = [this](QByteArrayView bytes) { bytesArrived(bytes); };
    // The status turns to reading only when the source reports that it is open; a network
    // connection shows the connecting text until then.
    source_.OnOpen = [this] {
        setStatus(text("IDS_Lendo").arg(sourceName_), false);
        enableCommands();
    };
    source_.OnFailure = [this](TScaleSource::Failure failure, const QString& detail) { sourceFailed(failure, detail); };
    // B_CapturaClick calls this function to get the path. Qt returns an empty string when the
    // dialog is cancelled, and an empty path starts no capture.
    AskCaptureFile = [this] {
        return QFileDialog::getSaveFileName(Dialog(), text("IDS_TituloCaptura"),
                                            QDir::home().filePath(QStringLiteral("captura-balanca.bin")));
    };
}

TF_TesteBalanca::~TF_TesteBalanca()
{
    // The handler is dropped before closing so that a failure reported on the way out cannot reach
    // controls that are about to go.
    source_.OnFailure = nullptr;
    source_.Close();
    DoDestroy();
}

// ------------------------------------------------------------------ building

ui::TLabel* TF_TesteBalanca::addLabel(ui::TWinControl* parent, const QString& name, const QString& caption, int left,
                                      int top, int width)
{
    auto* label = new ui::TLabel(this);
    label->SetName(name);
    label->SetParent(parent);
    label->SetCaption(caption);
    // A label with a width gets a fixed, wrapping box one line high, and callers that need more
    // lines raise its height afterwards. Without a width the label sizes itself to its caption.
    if (width > 0) {
        label->SetAutoSize(false);
        label->SetWordWrap(true);
        label->SetBounds(left, top, width, 16);
    } else {
        label->SetLeft(left);
        label->SetTop(top);
    }
    return label;
}

ui::TComboBox* TF_TesteBalanca::addCombo(ui::TWinControl* parent, const QString& name, const QStringList& items,
                                         int left, int top, int width)
{
    auto* combo = new ui::TComboBox(this);
    combo->SetName(name);
    combo->SetParent(parent);
    combo->SetBounds(left, top, width, 21);
    combo->SetItems(items);
    return combo;
}

void TF_TesteBalanca::build()
{
    B_Inicia = band_.AddButton(this, QStringLiteral("B_Inicia"), QStringLiteral("&Inicia"),
                               QStringLiteral("Ler a mensagem ou começar a ler da balança"), true);
    B_Para = band_.AddButton(this, QStringLiteral("B_Para"), QStringLiteral("&Para"),
                             QStringLiteral("Parar de ler da balança"), true);
    B_Captura = band_.AddButton(this, QStringLiteral("B_Captura"), QStringLiteral("&Captura"),
                                QStringLiteral("Gravar em um arquivo o que chega da balança"), true);
    B_Limpa = band_.AddButton(this, QStringLiteral("B_Limpa"), QStringLiteral("&Limpa"),
                              QStringLiteral("Limpar as mensagens recebidas"), true);
    B_Inicia->OnClick = [this](db::TComponent* s) { B_IniciaClick(s); };
    B_Para->OnClick = [this](db::TComponent* s) { B_ParaClick(s); };
    B_Captura->OnClick = [this](db::TComponent* s) { B_CapturaClick(s); };
    B_Limpa->OnClick = [this](db::TComponent* s) { B_LimpaClick(s); };
    Inicia1 = AddButtonItem(this, PopupMenu3, QStringLiteral("Inicia1"), QStringLiteral("&Inicia"),
                            QKeySequence(Qt::Key_F5), B_Inicia);
    Para1 = AddButtonItem(this, PopupMenu3, QStringLiteral("Para1"), QStringLiteral("&Para"),
                          QKeySequence(Qt::SHIFT | Qt::Key_F5), B_Para);
    Captura1 = AddButtonItem(this, PopupMenu3, QStringLiteral("Captura1"), QStringLiteral("&Captura"),
                             QKeySequence(Qt::CTRL | Qt::Key_G), B_Captura);

    // What the record says, and how to read it.
    int top = 46;
    lblRegistro = addLabel(this, QStringLiteral("lblRegistro"), QString(), 10, top, WindowWidth - 20);
    lblRegistro->SetHeight(32);
    lblComoLer = addLabel(this, QStringLiteral("lblComoLer"),
                          QStringLiteral("As posições contam bytes a partir de 1, que é o caractere de início (sem "
                                         "caractere de início, o primeiro byte depois do fim anterior); o caractere "
                                         "de fim fecha a mensagem. Caracteres de controle: pelo nome (STX, CR) ou "
                                         "pelo código (13, #13, 0x0D)."),
                          10, top + 34, WindowWidth - 20);
    lblComoLer->SetHeight(30);
    lblProblemasRegistro =
        addLabel(this, QStringLiteral("lblProblemasRegistro"), QString(), 10, top + 66, WindowWidth - 20);
    lblProblemasRegistro->SetHeight(30);
    ui::TFont problemFont = lblProblemasRegistro->Font();
    problemFont.Color = ui::clRed;
    lblProblemasRegistro->SetFont(problemFont);

    // The problem text ends at 46 + 66 + 30 = 142, so the source block starts at 146. That block
    // ends with the status line at 146 + 92 + 20 = 258, just above the reading area at 262.
    // Changing one of these heights means moving what lies below it.
    buildSourcePanels(146);
    buildReadingArea(262);
}

// The three origins have a panel each, all with the same bounds. cbOrigemChange shows one of them
// and hides the other two.
void TF_TesteBalanca::buildSourcePanels(int top)
{
    addLabel(this, QStringLiteral("lblOrigem"), QStringLiteral("Origem"), 10, top + 3);
    // The entries must follow the values of orMensagem, orSerial and orRede, since the index of
    // the chosen one is compared with them.
    cbOrigem = addCombo(
        this, QStringLiteral("cbOrigem"),
        {QStringLiteral("Mensagem digitada"), QStringLiteral("Porta serial"), QStringLiteral("Indicador em rede")},
        FieldLeft, top, 170);
    // The index is set before the handler is attached, so choosing the start value does not run
    // cbOrigemChange while the panels do not exist yet. FormShow calls it later instead.
    cbOrigem->SetItemIndex(orMensagem);
    cbOrigem->OnChange = [this](db::TComponent* s) { cbOrigemChange(s); };

    auto panel = [this, top](const QString& name) {
        auto* p = new ui::TPanel(this);
        p->SetName(name);
        p->SetParent(this);
        p->SetBevelOuter(ui::bvNone);
        p->SetBounds(0, top + 26, WindowWidth, 62);
        return p;
    };

    pnlMensagem = panel(QStringLiteral("pnlMensagem"));
    addLabel(pnlMensagem, QStringLiteral("lblMensagem"), QStringLiteral("Mensagem"), 10, 3);
    memMensagem = new ui::TMemo(this);
    memMensagem->SetName(QStringLiteral("memMensagem"));
    memMensagem->SetParent(pnlMensagem);
    memMensagem->SetBounds(FieldLeft, 0, WindowWidth - FieldLeft - 10, 40);
    memMensagem->OnChange = [this](db::TComponent* s) { memMensagemChange(s); };
    addLabel(pnlMensagem, QStringLiteral("lblComoDigitar"),
             QStringLiteral("Caracteres de controle como <STX>, <CR>, <13> ou <0x0D>; as quebras de linha não "
                            "fazem parte da mensagem."),
             FieldLeft, 44, WindowWidth - FieldLeft - 10);

    pnlSerial = panel(QStringLiteral("pnlSerial"));
    addLabel(pnlSerial, QStringLiteral("lblPorta"), QStringLiteral("Porta"), 10, 3);
    // The ports are listed once, as the window is built. One that appears later can still be typed
    // into edtPorta, which is the box startSerial reads.
    cbPortas = addCombo(pnlSerial, QStringLiteral("cbPortas"), TScaleSource::SerialPorts(), FieldLeft, 0, 170);
    cbPortas->OnChange = [this](db::TComponent* s) { cbPortasChange(s); };
    edtPorta = new ui::TEdit(this);
    edtPorta->SetName(QStringLiteral("edtPorta"));
    edtPorta->SetParent(pnlSerial);
    edtPorta->SetBounds(FieldLeft + 180, 0, 200, 21);
    // With no port listed the edit box stays empty, and starting then asks for a port instead of
    // opening one.
    if (cbPortas->Items().size() > 0) {
        cbPortas->SetItemIndex(0);
        edtPorta->SetText(cbPortas->Text());
    }
    addLabel(pnlSerial, QStringLiteral("lblVelocidade"), QStringLiteral("Velocidade"), 10, 33);
    cbVelocidade = addCombo(pnlSerial, QStringLiteral("cbVelocidade"), Bauds, FieldLeft, 30, 90);
    cbVelocidade->SetItemIndex(static_cast<int>(Bauds.indexOf(QStringLiteral("9600"))));
    addLabel(pnlSerial, QStringLiteral("lblBitsDados"), QStringLiteral("Bits de dados"), 215, 33);
    cbBitsDados =
        addCombo(pnlSerial, QStringLiteral("cbBitsDados"),
                 {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")}, 300, 30, 50);
    // Index 3 is the entry 8. With the other defaults this gives 9600 baud, eight data bits, no
    // parity and one stop bit.
    cbBitsDados->SetItemIndex(3);
    addLabel(pnlSerial, QStringLiteral("lblParidade"), QStringLiteral("Paridade"), 365, 33);
    cbParidade = addCombo(pnlSerial, QStringLiteral("cbParidade"),
                          {QStringLiteral("Nenhuma"), QStringLiteral("Par"), QStringLiteral("Ímpar"),
                           QStringLiteral("Marca"), QStringLiteral("Espaço")},
                          425, 30, 95);
    cbParidade->SetItemIndex(0);
    addLabel(pnlSerial, QStringLiteral("lblBitsParada"), QStringLiteral("Bits de parada"), 535, 33);
    cbBitsParada = addCombo(pnlSerial, QStringLiteral("cbBitsParada"),
                            {QStringLiteral("1"), QStringLiteral("1.5"), QStringLiteral("2")}, 625, 30, 50);
    cbBitsParada->SetItemIndex(0);

    pnlRede = panel(QStringLiteral("pnlRede"));
    addLabel(pnlRede, QStringLiteral("lblEndereco"), QStringLiteral("Endereço"), 10, 3);
    edtEndereco = new ui::TEdit(this);
    edtEndereco->SetName(QStringLiteral("edtEndereco"));
    edtEndereco->SetParent(pnlRede);
    edtEndereco->SetBounds(FieldLeft, 0, 200, 21);
    addLabel(pnlRede, QStringLiteral("lblPortaTcp"), QStringLiteral("Porta TCP"), 10, 33);
    edtPortaTcp = new ui::TEdit(this);
    edtPortaTcp->SetName(QStringLiteral("edtPortaTcp"));
    edtPortaTcp->SetParent(pnlRede);
    edtPortaTcp->SetBounds(FieldLeft, 30, 80, 21);
    // Five digits are enough for the highest TCP port, 65535. They also allow 99999, so
    // startNetwork still checks the range.
    edtPortaTcp->SetMaxLength(5);

    lblEstado = addLabel(this, QStringLiteral("lblEstado"), QString(), 10, top + 92, WindowWidth - 20);
    lblEstado->SetHeight(20);
}

void TF_TesteBalanca::buildReadingArea(int top)
{
    addLabel(this, QStringLiteral("lblUltima"), QStringLiteral("Última mensagem"), 10, top);
    // The dash stands for no weight. Refresh and showNoReading put the same one back.
    lblPeso = addLabel(this, QStringLiteral("lblPeso"), QStringLiteral("—"), 10, top + 18, 220);
    lblPeso->SetHeight(30);
    ui::TFont big = lblPeso->Font();
    big.PixelSize = 24;
    big.Bold = true;
    big.Color = ui::clNavy;
    lblPeso->SetFont(big);
    lblEstabilidade = addLabel(this, QStringLiteral("lblEstabilidade"), QString(), 240, top + 20, 200);
    lblSequencia = addLabel(this, QStringLiteral("lblSequencia"), QString(), 240, top + 38, 200);
    lblContagem = addLabel(this, QStringLiteral("lblContagem"), QString(), 450, top + 20, WindowWidth - 460);
    lblProblema = addLabel(this, QStringLiteral("lblProblema"), QString(), 10, top + 56, WindowWidth - 20);
    ui::TFont problemFont = lblProblema->Font();
    problemFont.Color = ui::clRed;
    lblProblema->SetFont(problemFont);

    rulMensagem = new TMessageRuler(this);
    rulMensagem->SetName(QStringLiteral("rulMensagem"));
    rulMensagem->SetParent(this);
    rulMensagem->SetBounds(10, top + 78, WindowWidth - 20, 66);

    addLabel(this, QStringLiteral("lblMensagens"), QStringLiteral("Últimas mensagens"), 10, top + 150);
    memMensagens = new ui::TMemo(this);
    memMensagens->SetName(QStringLiteral("memMensagens"));
    memMensagens->SetParent(this);
    memMensagens->SetReadOnly(true);
    // Without wrapping, each message keeps to a single line however many bytes it has.
    memMensagens->SetWordWrap(false);
    memMensagens->SetBounds(10, top + 168, WindowWidth - 20, 200);
    // A fixed-width font keeps the characters of successive messages in line with one another, so
    // that a shifted position shows.
    ui::TFont fixed = memMensagens->Font();
    fixed.Name = QStringLiteral("DejaVu Sans Mono");
    memMensagens->SetFont(fixed);

    // The last line ends at 262 + 374 + 16 = 652, within the client height of 660.
    lblCaptura = addLabel(this, QStringLiteral("lblCaptura"), QString(), 10, top + 374, WindowWidth - 20);
}

void TF_TesteBalanca::buildTranslations()
{
    siLang_F_TesteBalanca = new ui::TsiLang(this);
    siLang_F_TesteBalanca->SetName(QStringLiteral("siLang_F_TesteBalanca"));
    siLang_F_TesteBalanca->AddContext(QStringLiteral("TF_Single_Form5"));
    // A label that has a caption by now carries fixed text and is translated. The empty ones are
    // filled while the window runs from texts that are already translated, and lblPeso is left out
    // because its dash is only a placeholder.
    QList<db::TComponent*> captioned;
    for (int i = 0; i < ComponentCount(); ++i) {
        db::TComponent* c = Components(i);
        if (dynamic_cast<ui::TLabel*>(c) && !static_cast<ui::TLabel*>(c)->Caption().isEmpty() && c != lblPeso)
            captioned << c;
    }
    siLang_F_TesteBalanca->Register({
        ui::CaptionOf(this),
        ui::CaptionOf(B_Inicia),
        ui::HintOf(B_Inicia),
        ui::CaptionOf(Inicia1),
        ui::CaptionOf(B_Para),
        ui::HintOf(B_Para),
        ui::CaptionOf(Para1),
        ui::CaptionOf(B_Captura),
        ui::HintOf(B_Captura),
        ui::CaptionOf(Captura1),
        ui::CaptionOf(B_Limpa),
        ui::HintOf(B_Limpa),
        ui::CaptionOf(B_Sair),
        ui::CaptionOf(Sair1),
#define TEXT(id, pt) ui::NamedString(QStringLiteral(id), QStringLiteral(pt))
        TEXT("IDS_MensagemDigitada", "Mensagem digitada"),
        TEXT("IDS_PortaSerial", "Porta serial"),
        TEXT("IDS_IndicadorRede", "Indicador em rede"),
        TEXT("IDS_Nenhuma", "Nenhuma"),
        TEXT("IDS_Par", "Par"),
        TEXT("IDS_Impar", "Ímpar"),
        TEXT("IDS_Marca", "Marca"),
        TEXT("IDS_Espaco", "Espaço"),
        TEXT("IDS_Lendo", "Lendo %1"),
        TEXT("IDS_Conectando", "Conectando a %1..."),
        TEXT("IDS_Parado", "Leitura parada"),
        TEXT("IDS_MensagemLida", "Mensagem digitada lida"),
        TEXT("IDS_InformePorta", "Informe a porta serial."),
        TEXT("IDS_InformeEndereco", "Informe o endereço do indicador."),
        TEXT("IDS_PortaTcpInvalida", "Porta TCP inválida: informe um número de 1 a 65535."),
        TEXT("IDS_PortaNaoExiste", "A porta %1 não existe neste computador."),
        TEXT("IDS_PortaSemPermissao", "Este usuário não tem permissão para abrir a porta %1: é preciso pertencer ao "
                                      "grupo da porta serial (%2) e entrar de novo no sistema."),
        TEXT("IDS_PortaEmUso", "A porta %1 está em uso por outro programa."),
        TEXT("IDS_PortaSumiu", "A porta %1 deixou de responder durante a leitura (o adaptador foi desconectado?)."),
        TEXT("IDS_PortaConfiguracao", "A porta %1 não aceitou a velocidade ou o formato escolhido: %2"),
        TEXT("IDS_PortaFalhou", "A porta %1 não pôde ser usada: %2"),
        TEXT("IDS_EnderecoNaoEncontrado", "O endereço %1 não foi encontrado."),
        TEXT("IDS_ConexaoRecusada", "O indicador em %1 recusou a conexão."),
        TEXT("IDS_ConexaoEncerrada", "O indicador em %1 encerrou a conexão."),
        TEXT("IDS_SemResposta", "O indicador em %1 não respondeu."),
        TEXT("IDS_RedeFalhou", "A conexão com %1 falhou: %2"),
        TEXT("IDS_TituloCaptura", "Gravar captura"),
        TEXT("IDS_Captura", "&Captura"),
        TEXT("IDS_Fecha", "&Fecha"),
        TEXT("IDS_Capturando", "Capturando em %1: %2 bytes"),
        TEXT("IDS_CapturaGravada", "Captura gravada em %1: %2 bytes"),
        TEXT("IDS_CapturaFalhou", "Não foi possível gravar a captura em %1: %2"),
        TEXT("IDS_Estavel", "estável"),
        TEXT("IDS_Instavel", "instável"),
        TEXT("IDS_SemEstabilidade", "estabilidade não lida"),
        TEXT("IDS_Sequencia", "sequência %1"),
        TEXT("IDS_Contagem", "Mensagens: %1   lidas: %2   com problema: %3"),
        TEXT("IDS_SemInicio", "Nenhum caractere de início em %1 bytes"),
        TEXT("IDS_Longa", "Mais de %1 bytes sem o caractere de fim: mensagem descartada"),
        TEXT("IDS_Interrompida", "Interrompida por um novo caractere de início antes do fim"),
        TEXT("IDS_SemFim", "A mensagem acabou sem o caractere de fim"),
        TEXT("IDS_Incompleta", "Leitura começou no meio desta mensagem: descartada"),
        TEXT("IDS_CampoRegistro", "O campo \"%1\" do registro não permite ler a mensagem"),
        TEXT("IDS_CurtaEstabilidade", "A mensagem acaba antes da posição %1, a da estabilização"),
        TEXT("IDS_CurtaPeso", "A mensagem acaba antes da posição %1, o fim do peso"),
        TEXT("IDS_CurtaSequencia", "A mensagem acaba antes da posição %1, o fim da sequência"),
        TEXT("IDS_PesoNaoDigito", "O peso tem %1 na posição %2, que não é um dígito"),
        TEXT("IDS_PesoVazio", "O peso está em branco"),
        TEXT("IDS_PesoLongo", "O peso tem mais de 18 dígitos"),
        TEXT("IDS_SequenciaNaoDigito", "A sequência tem %1 na posição %2, que não é um dígito"),
        TEXT("IDS_SequenciaVazia", "A sequência está em branco"),
        TEXT("IDS_SequenciaLonga", "A sequência tem mais de 18 dígitos"),
        TEXT("IDS_SemLeitura", "A linha não traz um peso"),
        TEXT("IDS_Inicio", "Início: %1"),
        TEXT("IDS_Fim", "Fim: %1"),
        TEXT("IDS_Nenhum", "nenhum"),
        TEXT("IDS_Estabilidade", "Estabilidade: posição %1, estável quando for %2"),
        TEXT("IDS_EstabilidadeNaoLida", "Estabilidade: não lida"),
        TEXT("IDS_Peso", "Peso: posições %1 a %2, casas decimais: %3"),
        TEXT("IDS_SequenciaPosicoes", "Sequência: posições %1 a %2"),
        TEXT("IDS_SemSequencia", "Sequência: não enviada"),
        TEXT("IDS_TruTest", "Tru-Test: uma leitura por linha, o peso com o seu ponto decimal, talvez seguido da "
                            "unidade; a mensagem não traz estabilidade nem sequência."),
        TEXT("IDS_NaoCaractere", "%1: \"%2\" não é um caractere, um nome (STX, CR...) nem um código (13, #13, 0x0D)."),
        TEXT("IDS_NaoNumero", "%1: \"%2\" não é um número inteiro."),
        TEXT("IDS_NaoPositivo", "%1: as posições e os tamanhos começam em 1, e está %2."),
        TEXT("IDS_ForaDoLimite", "%1: \"%2\" está fora do permitido."),
        TEXT("IDS_NaoInformado", "%1: não informado."),
        TEXT("IDS_MesmoQueInicio", "%1: é o mesmo caractere do início, e o início e o fim de uma mensagem não se "
                                   "distinguiriam."),
        TEXT("IDS_SemDelimitador", "Sem caractere de início nem de fim, as mensagens não se separam."),
        TEXT("IDS_LegendaEstabilidade", "estabilização"),
        TEXT("IDS_LegendaPeso", "peso"),
        TEXT("IDS_LegendaSequencia", "sequência"),
#undef TEXT
    });
    for (db::TComponent* c : captioned)
        siLang_F_TesteBalanca->Register({ui::CaptionOf(c)});
    if (DataModule_Library)
        siLang_F_TesteBalanca->SetLangDispatcher(DataModule_Library->siLangDispatcher_Main);
    else if (ui::TsiLangDispatcher* main = ui::TsiLangDispatcher::Main())
        siLang_F_TesteBalanca->SetLangDispatcher(main);

    // The items were built in Portuguese and are not among the registered captions, so both lists
    // are filled again through text(). The order must not change: the origin is compared by index
    // and the parity index picks a letter in startSerial. The choice is set again because the
    // items were replaced.
    cbOrigem->SetItems({text("IDS_MensagemDigitada"), text("IDS_PortaSerial"), text("IDS_IndicadorRede")});
    cbOrigem->SetItemIndex(orMensagem);
    cbParidade->SetItems(
        {text("IDS_Nenhuma"), text("IDS_Par"), text("IDS_Impar"), text("IDS_Marca"), text("IDS_Espaco")});
    cbParidade->SetItemIndex(0);
    // A Tru-Test line shows only where its weight was found.
    const bool lines = layout_.LineReadings();
    // A layout with line readings gets empty legends for stability and sequence, as does one that
    // sends no sequence for the latter; the weight is named in every case.
    rulMensagem->SetLegend(lines ? QString() : text("IDS_LegendaEstabilidade"), text("IDS_LegendaPeso"),
                           layout_.SendsSequence && !lines ? text("IDS_LegendaSequencia") : QString());
}

// The id must be one of those registered in buildTranslations.
QString TF_TesteBalanca::text(const char* id) const { return siLang_F_TesteBalanca->GetText(QString::fromLatin1(id)); }

// ------------------------------------------------------------------ events

void TF_TesteBalanca::FormShow(db::TComponent* sender)
{
    TF_Single_Form5::FormShow(sender);
    // LayoutTexts puts the summary first and the problems of the record after it, so the first
    // entry exists even for a record without problems.
    lblRegistro->SetCaption(LayoutTexts().first());
    lblProblemasRegistro->SetCaption(LayoutTexts().mid(1).join(QLatin1Char(' ')));
    // The origin was chosen before its handler was attached, so the handler is called here to show
    // the matching panel and set the buttons.
    cbOrigemChange(cbOrigem);
    Refresh();
}

// The timer stops and the failure handler goes before the source is closed, so neither can touch
// the window from here on. StopCapture writes to a label and to the buttons, so it has to run
// while the controls still exist.
void TF_TesteBalanca::FormDestroy(db::TComponent*)
{
    refresh_->stop();
    source_.OnFailure = nullptr;
    source_.Close();
    StopCapture();
}

void TF_TesteBalanca::cbOrigemChange(db::TComponent*)
{
    const int origin = cbOrigem->ItemIndex();
    pnlMensagem->SetVisible(origin == orMensagem);
    pnlSerial->SetVisible(origin == orSerial);
    pnlRede->SetVisible(origin == orRede);
    enableCommands();
}

// Only the edit box counts when the port is opened; the list is a quick way to fill it, and a
// chosen entry can still be changed by hand.
void TF_TesteBalanca::cbPortasChange(db::TComponent*) { edtPorta->SetText(cbPortas->Text()); }

// readTyped replaces the reader and clears the counts, which would break into a live reading;
// hence the test on the source as well as on the origin.
void TF_TesteBalanca::memMensagemChange(db::TComponent*)
{
    // A typed message is read as it is typed.
    if (cbOrigem->ItemIndex() == orMensagem && !source_.Active())
        readTyped();
}

void TF_TesteBalanca::B_IniciaClick(db::TComponent*)
{
    // The typed message is the default branch, so it also serves a combo box with nothing chosen,
    // whose index is -1.
    switch (cbOrigem->ItemIndex()) {
    case orSerial: startSerial(); break;
    case orRede: startNetwork(); break;
    default: readTyped();
    }
}

void TF_TesteBalanca::B_ParaClick(db::TComponent*)
{
    // Closing comes first so that no more bytes arrive, and the direct Refresh then shows what
    // came in since the last tick, up to 100 ms earlier. enableCommands has to follow the closing
    // because it asks whether the source is active.
    source_.Close();
    refresh_->stop();
    Refresh();
    setStatus(text("IDS_Parado"), false);
    enableCommands();
}

void TF_TesteBalanca::B_CapturaClick(db::TComponent*)
{
    // The same button starts and ends a capture; enableCommands changes its caption to tell which
    // of the two it will do.
    if (Capturando()) {
        StopCapture();
        return;
    }
    const QString path = AskCaptureFile ? AskCaptureFile() : QString();
    if (!path.isEmpty())
        StartCapture(path);
}

void TF_TesteBalanca::B_LimpaClick(db::TComponent*)
{
    resetReadings();
    // The argument says whether bytes keep coming, just as startReading is told for a new reader.
    // After clearing in the middle of a live stream, the next bytes may belong to a message
    // already under way.
    if (reader_)
        reader_->Reset(source_.Active());
    Refresh();
}

// Derives every state from the source and the capture instead of being told what happened, so it
// can be called at any time and must be called after either of them changes. The message box is
// not disabled here; its handler ignores typing while a source is live.
void TF_TesteBalanca::enableCommands()
{
    const bool live = source_.Active();
    B_Inicia->SetEnabled(!live);
    Inicia1->SetEnabled(!live);
    B_Para->SetEnabled(live);
    Para1->SetEnabled(live);
    cbOrigem->SetEnabled(!live);
    pnlSerial->SetEnabled(!live);
    pnlRede->SetEnabled(!live);
    // The caption depends on the capture alone, since a capture can be open with no source
    // running.
    B_Captura->SetCaption(Capturando() ? text("IDS_Fecha") : text("IDS_Captura"));
}

void TF_TesteBalanca::setStatus(const QString& status, bool failure)
{
    // Colour and weight are both set on each call, so a normal status after a failure does not
    // stay red and bold.
    ui::TFont font = lblEstado->Font();
    font.Color = failure ? ui::clRed : QColor(Qt::black);
    font.Bold = failure;
    lblEstado->SetFont(font);
    lblEstado->SetCaption(status);
}

// ------------------------------------------------------------------ reading

void TF_TesteBalanca::resetReadings()
{
    last_.clear();
    messages_ = read_ = problems_ = 0;
    // Marks the screen as out of date although no bytes came, so that the next Refresh clears the
    // old readings. An open capture and its byte count are left alone.
    changed_ = true;
}

// The new reader drops any half-received message of the earlier source. joinedLive is true for
// serial and network, where listening may begin in the middle of a message, and false for typed
// text, which begins at its first byte.
void TF_TesteBalanca::startReading(bool joinedLive)
{
    resetReadings();
    reader_ = std::make_unique<scale::WeightMessageReader>(layout_, joinedLive);
}

void TF_TesteBalanca::readTyped()
{
    startReading(false);
    const QByteArray bytes = scale::ParseTypedMessage(memMensagem->Text());
    // Typed bytes take the same route as those of a scale, so the layout is tried on them in the
    // same way.
    bytesArrived(bytes);
    // Nothing will follow the typed text, so the reader is told that the input has ended.
    // Otherwise a message without its end character would just wait for more bytes.
    reader_->Finish(*sink_);
    setStatus(text("IDS_MensagemLida"), false);
    // Drawn directly, because the timer runs only for a live source.
    Refresh();
}

void TF_TesteBalanca::startSerial()
{
    const QString port = edtPorta->Text().trimmed();
    if (port.isEmpty()) {
        setStatus(text("IDS_InformePorta"), true);
        return;
    }
    TScaleSource::SerialSettings settings;
    settings.Port = port;
    settings.Baud = cbVelocidade->Text().toInt();
    settings.DataBits = cbBitsDados->Text().toInt();
    // The parity list and these letters go by the same index: 0 gives N, 1 (Par) gives E, 2
    // (Ímpar) gives O, 3 gives M and 4 gives S. With nothing chosen the index is -1, which max
    // turns into 0, no parity.
    settings.Parity = QStringLiteral("NEOMS").at(std::max(0, cbParidade->ItemIndex()));
    settings.StopBits = cbBitsParada->Text();
    // Set before opening because the OnOpen handler puts this name in the status.
    sourceName_ = QStringLiteral("%1 (%2 bps)").arg(port, cbVelocidade->Text());
    // The reader has to be in place before the port opens, as bytes may arrive from then on.
    startReading(true);
    // The timer is started only for a port that opened; one that did not has nothing to draw.
    if (source_.OpenSerial(settings))
        refresh_->start();
    enableCommands();
}

void TF_TesteBalanca::startNetwork()
{
    const QString host = edtEndereco->Text().trimmed();
    if (host.isEmpty()) {
        setStatus(text("IDS_InformeEndereco"), true);
        return;
    }
    bool ok = false;
    // toInt reports text that is no number through ok. The range test that follows also makes the
    // later cast to quint16 lossless.
    const int port = edtPortaTcp->Text().trimmed().toInt(&ok);
    if (!ok || port < 1 || port > 65535) {
        setStatus(text("IDS_PortaTcpInvalida"), true);
        return;
    }
    // Passing both texts to a single arg call fills the two marks in one pass, so a percent sign
    // and digit inside the host is not taken for a mark.
    sourceName_ = QStringLiteral("%1:%2").arg(host, QString::number(port));
    startReading(true);
    // Shown before the connection is requested, so that it cannot overwrite the status set by
    // OnOpen.
    setStatus(text("IDS_Conectando").arg(sourceName_), false);
    source_.OpenNetwork(host, static_cast<quint16>(port));
    refresh_->start();
    enableCommands();
}

void TF_TesteBalanca::bytesArrived(QByteArrayView bytes)
{
    // The capture comes before the reading and takes the bytes just as they arrived, so the file
    // also holds those the reader discards.
    if (capture_.isOpen()) {
        // A short write counts as a failure, for example on a full disk: the capture is closed and
        // the reason shown, but the reading goes on.
        if (capture_.write(bytes.data(), bytes.size()) == bytes.size()) {
            captured_ += bytes.size();
        } else {
            // Closing a QFile clears its error, so the text has to be fetched before.
            const QString why = capture_.errorString();
            const QString path = capture_.fileName();
            capture_.close();
            lblCaptura->SetCaption(text("IDS_CapturaFalhou").arg(path, why));
            enableCommands();
        }
    }
    if (reader_)
        reader_->Feed(bytes, *sink_);
    // Set even when the bytes completed no message. The next Refresh then clears the flag again.
    changed_ = true;
}

// Called by the reader through the sink, possibly many times within one Feed, so it only counts
// and stores and leaves the drawing to Refresh.
void TF_TesteBalanca::frameArrived(const FrameReading& reading)
{
    ++messages_;
    if (reading.Read())
        ++read_;
    else
        ++problems_;
    // The bytes are copied because the reading only refers to them and they need not last beyond
    // this call. The reference in the stored reading is emptied below, so that nobody uses it by
    // mistake in place of the copy.
    Kept kept{QByteArray(reading.Bytes.data(), reading.Bytes.size()), reading, QString()};
    // Spans count from 1 and mid counts from 0: a unit with First 8 and Length 2 is taken from
    // index 7.
    if (reading.UnitSpan.Given())
        kept.Unit = QString::fromLatin1(kept.Bytes.mid(reading.UnitSpan.First - 1, reading.UnitSpan.Length));
    kept.Reading.Bytes = {};
    last_.append(std::move(kept));
    // Only the latest MensagensListadas messages are kept, so memory does not grow with a long
    // reading. The counters go on counting those dropped.
    if (last_.size() > MensagensListadas)
        last_.removeFirst();
}

void TF_TesteBalanca::sourceFailed(TScaleSource::Failure failure, const QString& detail)
{
    // What was cut off with the connection is no message.
    if (reader_)
        reader_->Reset(true);
    refresh_->stop();
    // This has to come before showNoReading. It lists what arrived since the last tick and clears
    // changed_; a redraw after showNoReading would bring the last weight back.
    Refresh();
    // The last weight is no longer the scale's: it goes rather than stay
    // on screen as if it were.
    showNoReading();
    setStatus(FailureText(failure, detail), true);
    enableCommands();
}

void TF_TesteBalanca::Refresh()
{
    if (capture_.isOpen())
        lblCaptura->SetCaption(text("IDS_Capturando").arg(capture_.fileName(), QString::number(captured_)));
    // Ticks without new bytes end here, so an idle scale costs no redraw. The capture line above
    // is written first because it does not depend on this flag.
    if (!changed_)
        return;
    changed_ = false;
    lblContagem->SetCaption(text("IDS_Contagem").arg(messages_).arg(read_).arg(problems_));
    QStringList lines;
    lines.reserve(last_.size());
    // Newest first, where the eye looks.
    for (auto k = last_.crbegin(); k != last_.crend(); ++k)
        lines << scale::ShowBytes(k->Bytes) + QStringLiteral("   ") + ReadingText(k->Reading, k->Unit);
    memMensagens->SetLines(lines);
    // This is the state before the first message and after Limpa.
    if (last_.isEmpty()) {
        showNoReading();
        return;
    }
    const Kept& latest = last_.back();
    const FrameReading& r = latest.Reading;
    // The weight depends on HasWeight and the problem text on Read(), independently of each other,
    // so a message with a problem still shows its weight when one was read.
    lblPeso->SetCaption(r.HasWeight ? shownWeight(r, latest.Unit) : QStringLiteral("—"));
    lblEstabilidade->SetCaption(r.Mark == scale::Stability::Stable     ? text("IDS_Estavel")
                                : r.Mark == scale::Stability::Unstable ? text("IDS_Instavel")
                                                                       : text("IDS_SemEstabilidade"));
    lblSequencia->SetCaption(r.HasSequence ? text("IDS_Sequencia").arg(r.Sequence) : QString());
    lblProblema->SetCaption(r.Read() ? QString() : ProblemText(r));
    // The position alone is not enough: without the character that means stable there is nothing
    // to compare with, and the ruler then gets 0, the same value it gets when there is no message.
    const bool marked = layout_.StabilityPosition > 0 && layout_.StableCharacter;
    // With a fixed layout the ruler marks the positions given by the record, even those beyond the
    // end of a short message. With line readings it marks the span found in this message, as the
    // weight has no fixed place.
    rulMensagem->SetMessage(latest.Bytes, marked ? layout_.StabilityPosition : 0,
                            layout_.LineReadings() ? r.WeightSpan : layout_.Weight,
                            layout_.SendsSequence ? layout_.Sequence : scale::Span{});
}

// Clears only the latest reading. The list of messages and the counts stay, so after a failure one
// can still see what had arrived.
void TF_TesteBalanca::showNoReading()
{
    lblPeso->SetCaption(QStringLiteral("—"));
    lblEstabilidade->SetCaption(QString());
    lblSequencia->SetCaption(QString());
    lblProblema->SetCaption(QString());
    rulMensagem->SetMessage({}, 0, {}, {});
}

// ------------------------------------------------------------------ capture

bool TF_TesteBalanca::StartCapture(const QString& path)
{
    // A capture still open is finished first, since the same file object is about to be given
    // another name.
    StopCapture();
    capture_.setFileName(path);
    // Truncate empties an existing file of that name, so a capture never continues an earlier one.
    if (!capture_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        lblCaptura->SetCaption(text("IDS_CapturaFalhou").arg(path, capture_.errorString()));
        return false;
    }
    captured_ = 0;
    lblCaptura->SetCaption(text("IDS_Capturando").arg(path, QStringLiteral("0")));
    enableCommands();
    return true;
}

void TF_TesteBalanca::StopCapture()
{
    // Doing nothing without an open capture lets StartCapture and FormDestroy call this without
    // asking first.
    if (!capture_.isOpen())
        return;
    // QFile buffers what is written, so bytes counted in captured_ may not have reached the file
    // yet. Flushing here brings a late write error to light, and its text is read before close
    // clears it.
    const bool flushed = capture_.flush();
    const QString why = capture_.errorString();
    capture_.close();
    lblCaptura->SetCaption(flushed ? text("IDS_CapturaGravada").arg(capture_.fileName(), QString::number(captured_))
                                   : text("IDS_CapturaFalhou").arg(capture_.fileName(), why));
    enableCommands();
}

// ------------------------------------------------------------------ texts

QString TF_TesteBalanca::shownWeight(const FrameReading& r, const QString& unit) const
{
    const int language = siLang_F_TesteBalanca->ActiveLanguage();
    // English gets a decimal point and every other language a comma.
    const QString weight = scale::WeightText(
        r.WeightUnits, r.Decimals, language == ui::TsiLangDispatcher::English ? QLatin1Char('.') : QLatin1Char(','));
    // A pound reading must not pass for kilograms.
    return unit.isEmpty() ? weight : weight + QLatin1Char(' ') + unit;
}

// Joins only the parts the message really had, for example a weight, its stability and its
// sequence separated by dots. A message with a problem can still begin with its weight and ends
// with the problem text. Unlike the label in Refresh, it says nothing about a stability that was
// not read.
QString TF_TesteBalanca::ReadingText(const FrameReading& r, const QString& unit) const
{
    QStringList parts;
    if (r.HasWeight)
        parts << shownWeight(r, unit);
    if (r.Mark == scale::Stability::Stable)
        parts << text("IDS_Estavel");
    else if (r.Mark == scale::Stability::Unstable)
        parts << text("IDS_Instavel");
    if (r.HasSequence)
        parts << text("IDS_Sequencia").arg(r.Sequence);
    if (!r.Read())
        parts << QStringLiteral("✗ ") + ProblemText(r);
    return parts.join(QStringLiteral(" · "));
}

QString TF_TesteBalanca::ProblemText(const FrameReading& r) const
{
    const QString byte = scale::ShowByte(r.Byte);
    // There is no default branch, so a compiler that checks switches over enums can point out a
    // new problem without a text. The return after the switch covers such a value at run time.
    switch (r.Problem) {
    case FrameProblem::None: return {};
    case FrameProblem::NoStartCharacter: return text("IDS_SemInicio").arg(scale::WeightMessageReader::MaxKept);
    case FrameProblem::TooLong: return text("IDS_Longa").arg(scale::WeightMessageReader::MaxKept);
    case FrameProblem::Interrupted: return text("IDS_Interrompida");
    case FrameProblem::NoEndCharacter: return text("IDS_SemFim");
    case FrameProblem::IncompleteAtStart: return text("IDS_Incompleta");
    case FrameProblem::RecordField: return text("IDS_CampoRegistro").arg(fieldCaption(r.Field));
    // Needed is the position the message would have had to reach, and it is quoted so that it can
    // be compared with the ruler and the record.
    case FrameProblem::ShorterThanStability: return text("IDS_CurtaEstabilidade").arg(r.Needed);
    case FrameProblem::ShorterThanWeight: return text("IDS_CurtaPeso").arg(r.Needed);
    case FrameProblem::ShorterThanSequence: return text("IDS_CurtaSequencia").arg(r.Needed);
    case FrameProblem::NonDigitInWeight: return text("IDS_PesoNaoDigito").arg(byte).arg(r.Position);
    case FrameProblem::NoDigitsInWeight: return text("IDS_PesoVazio");
    case FrameProblem::WeightTooLong: return text("IDS_PesoLongo");
    case FrameProblem::NonDigitInSequence: return text("IDS_SequenciaNaoDigito").arg(byte).arg(r.Position);
    case FrameProblem::NoDigitsInSequence: return text("IDS_SequenciaVazia");
    case FrameProblem::SequenceTooLong: return text("IDS_SequenciaLonga");
    case FrameProblem::NoReadingInLine: return text("IDS_SemLeitura");
    }
    return {};
}

QString TF_TesteBalanca::FailureText(TScaleSource::Failure failure, const QString& detail) const
{
    using F = TScaleSource::Failure;
    // The port is read from the edit box again. Its panel is disabled while the source is active,
    // so the box still holds the name that was opened.
    const QString port = edtPorta->Text().trimmed();
    switch (failure) {
    case F::PortMissing: return text("IDS_PortaNaoExiste").arg(port);
    case F::PortNoPermission: return text("IDS_PortaSemPermissao").arg(port, detail);
    case F::PortInUse: return text("IDS_PortaEmUso").arg(port);
    case F::PortGone: return text("IDS_PortaSumiu").arg(port);
    case F::PortSettings: return text("IDS_PortaConfiguracao").arg(port, detail);
    case F::PortOther: return text("IDS_PortaFalhou").arg(port, detail);
    // Only the address is named here, since the port plays no part in looking up a host. The cases
    // below use sourceName_, which has both.
    case F::HostNotFound: return text("IDS_EnderecoNaoEncontrado").arg(edtEndereco->Text().trimmed());
    case F::Refused: return text("IDS_ConexaoRecusada").arg(sourceName_);
    case F::Dropped: return text("IDS_ConexaoEncerrada").arg(sourceName_);
    case F::TimedOut: return text("IDS_SemResposta").arg(sourceName_);
    case F::NetworkOther: return text("IDS_RedeFalhou").arg(sourceName_, detail);
    }
    // A failure without a text of its own is shown with whatever detail the source gave.
    return detail;
}

QString TF_TesteBalanca::fieldCaption(LayoutField field) const
{
    // The detail screen's own labels, which stay in Portuguese.
    switch (field) {
    case LayoutField::StartCharacter: return QStringLiteral("Caracter Inicio String");
    case LayoutField::EndCharacter: return QStringLiteral("Caracter Fim String");
    case LayoutField::StabilityPosition: return QStringLiteral("Posição Caracter Estabilização");
    case LayoutField::StableCharacter: return QStringLiteral("Caracter Peso Estável");
    case LayoutField::WeightStart: return QStringLiteral("Posição Início Peso");
    case LayoutField::WeightLength: return QStringLiteral("Tamanho Peso");
    case LayoutField::Decimals: return QStringLiteral("Casas Decimais Peso");
    case LayoutField::Protocol: return QStringLiteral("Protocolo Captura Peso");
    case LayoutField::SequenceStart: return QStringLiteral("Posição Início Sequência Pesagem");
    case LayoutField::SequenceLength: return QStringLiteral("Tamanho Sequência Pesagem");
    // A problem that concerns no single field has no caption; the text for a missing delimiter,
    // for one, does not use it.
    case LayoutField::None: break;
    }
    return {};
}

// Returns the summary of the layout as the first entry and then one entry for each problem.
// FormShow relies on this order to split them between two labels.
QStringList TF_TesteBalanca::LayoutTexts() const
{
    const scale::WeightLayout& l = layout_;
    QStringList summary;
    if (l.LineReadings()) {
        summary << text("IDS_TruTest");
    } else {
        auto character = [this](const std::optional<unsigned char>& c) {
            // Shows the byte's readable form with its code in brackets. The unsigned char is
            // promoted to int, so arg writes a number: 13 for a carriage return, not the
            // character.
            return c ? QStringLiteral("%1 (%2)").arg(scale::ShowByte(*c)).arg(*c) : text("IDS_Nenhum");
        };
        summary << text("IDS_Inicio").arg(character(l.Start)) << text("IDS_Fim").arg(character(l.End));
        // The same two conditions as in Refresh, so the summary and the ruler agree on whether
        // stability is read.
        if (l.StabilityPosition > 0 && l.StableCharacter)
            summary << text("IDS_Estabilidade").arg(l.StabilityPosition).arg(scale::ShowByte(*l.StableCharacter));
        else
            summary << text("IDS_EstabilidadeNaoLida");
        // Both positions are inclusive: a weight with First 3 and Length 6 covers positions 3 to
        // 8. Without a given span the line is left out.
        if (l.Weight.Given())
            summary << text("IDS_Peso").arg(l.Weight.First).arg(l.Weight.Last()).arg(l.Decimals);
        // A sequence that is sent but has no positions gets neither text, because saying that it
        // is not sent would be wrong.
        if (l.SendsSequence && l.Sequence.Given())
            summary << text("IDS_SequenciaPosicoes").arg(l.Sequence.First).arg(l.Sequence.Last());
        else if (!l.SendsSequence)
            summary << text("IDS_SemSequencia");
    }
    QStringList texts{summary.join(QStringLiteral("   "))};
    for (const scale::LayoutProblem& p : l.Problems) {
        const QString field = fieldCaption(p.Field);
        switch (p.Issue) {
        case LayoutIssue::NotACharacter: texts << text("IDS_NaoCaractere").arg(field, p.Text); break;
        case LayoutIssue::NotANumber: texts << text("IDS_NaoNumero").arg(field, p.Text); break;
        // The text goes into the sentence without quotation marks here, so surrounding blanks are
        // removed. The other issues quote it exactly as it stands in the record.
        case LayoutIssue::NotPositive: texts << text("IDS_NaoPositivo").arg(field, p.Text.trimmed()); break;
        case LayoutIssue::OutOfRange: texts << text("IDS_ForaDoLimite").arg(field, p.Text); break;
        case LayoutIssue::Missing: texts << text("IDS_NaoInformado").arg(field); break;
        case LayoutIssue::SameAsStart: texts << text("IDS_MesmoQueInicio").arg(field); break;
        case LayoutIssue::NoDelimiter: texts << text("IDS_SemDelimitador"); break;
        case LayoutIssue::None: break;
        }
    }
    return texts;
}
