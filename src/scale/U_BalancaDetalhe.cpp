/*
 * Builds the window that edits one scale model and keeps its fields enabled to suit the choices
 * made in it. The controls are bound to the list's data source, so what is typed goes to the
 * list's current record, and the tester and the history read that record too. Two rules, one for
 * the weighing sequence and one for the weight layout, run on a click, on each showing and after a
 * restore, because values can change without a click. Values chosen in the list's history wait in
 * restoreOnShow_ until FormShow takes them.
 */
#include "U_BalancaDetalhe.h"

#include "U_BalancaHistorico.h"
#include "U_TesteBalanca.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "framework/ToolBand.h"
#include "scale/reader/ScaleModelValues.h"
#include "ui/Colors.h"
#include "ui/Lang.h"
#include "ui/MenuItem.h"
#include "ui/PopupMenu.h"
#include "ui/SpeedButton.h"
#include "ui/ToolBar.h"
#include "ui/ToolButton.h"

#include <QWidget>
#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>
#include "ui/Label.h"
#include "ui/data/DBCheckBox.h"
#include "ui/data/DBEdit.h"
#include "ui/data/DBRadioGroup.h"
#include "ui/data/DBText.h"
#include "ui/data/CxDBSpinEdit.h"

TF_BalancaDetalhe* F_BalancaDetalhe = nullptr;

namespace {

constexpr int ControlLeft = 228;
constexpr int LabelGap = 6;
constexpr int RowHeight = 27;
constexpr int FirstRow = 50;

// Rows count from 0 and stand 27 pixels apart: row 0 is at 50 and row 4 at 50 + 4 * 27 = 158.
int rowTop(int row) { return FirstRow + row * RowHeight; }

} // namespace

TF_BalancaDetalhe::TF_BalancaDetalhe(db::TComponent* owner, db::TDataSource* listSource)
    : TF_DetailGrid5(owner), source_(listSource)
{
    SetName(QStringLiteral("F_BalancaDetalhe"));
    SetCaption(QStringLiteral("Detalhes Balança"));
    SetClientWidth(641);
    SetClientHeight(512);
    // The controls must exist before SetActiveControl below is given edtNome, and before either
    // enabling rule runs.
    build(listSource);
    std::tie(B_Testar, Testar1) =
        addCommand(QStringLiteral("Testar"), QStringLiteral("&Testar"),
                   QStringLiteral("Testar o registro com uma mensagem da balança"), QKeySequence(Qt::CTRL | Qt::Key_T));
    B_Testar->OnClick = [this](db::TComponent* s) { B_TestarClick(s); };
    std::tie(B_Historico, Historico1) =
        addCommand(QStringLiteral("Historico"), QStringLiteral("&Histórico"),
                   QStringLiteral("Ver quem alterou o registro, quando e o que mudou"), QKeySequence(Qt::Key_F8));
    B_Historico->OnClick = [this](db::TComponent* s) { B_HistoricoClick(s); };
    // Every record opens with the cursor on its name, never in the field
    // the last one was left in.
    SetActiveControl(edtNome);
}

// Adds a command as a button and a menu item and returns both. The name "Testar" gives B_Testar
// and Testar1. As the closing items are moved behind each new command, calls keep their order:
// Testar, Historico, separator, Sair.
std::pair<ui::TSpeedButton*, ui::TMenuItem*> TF_BalancaDetalhe::addCommand(const QString& name, const QString& caption,
                                                                           const QString& hint,
                                                                           const QKeySequence& shortCut)
{
    // The screen's own commands stand after the framework's, before Sair,
    // on the band and in the menu: what follows is placed again behind them.
    TToolBand band;
    band.ToolBar1 = ToolBar1;
    ui::TSpeedButton* button = band.AddButton(this, QStringLiteral("B_") + name, caption, hint, true);
    // Taking a control off the bar and putting it back places it last, so the separator has to
    // come before B_Sair in this list.
    for (ui::TControl* after : std::initializer_list<ui::TControl*>{Template_Separator2, B_Sair}) {
        after->SetParent(nullptr);
        after->SetParent(ToolBar1);
    }
    PopupMenu1->Remove(N1);
    PopupMenu1->Remove(Sair1);
    ui::TMenuItem* item = AddButtonItem(this, PopupMenu1, name + QLatin1Char('1'), caption, shortCut, button);
    PopupMenu1->Add(N1);
    PopupMenu1->Add(Sair1);
    // Registered here so that the texts of a command added later are covered without further code.
    siLang_F_DetailGrid5->Register({ui::CaptionOf(button), ui::HintOf(button), ui::CaptionOf(item)});
    return {button, item};
}

ui::TLabel* TF_BalancaDetalhe::addLabel(const QString& caption, int top, int width)
{
    auto* label = new ui::TLabel(this);
    label->SetParent(this);
    label->SetAutoSize(false);
    label->SetAlignment(ui::taRightJustify);
    label->SetCaption(caption);
    // The machine's font may be wider than the one the layout was drawn
    // with: a label grows to the left, still ending just before its control.
    const int needed = label->Widget() ? label->Widget()->fontMetrics().horizontalAdvance(caption) + 4 : width;
    // The right edge stays at 228 - 6 = 222 whatever the width: a label of 150 starts at 72, and
    // one whose text needs 170 starts at 52. Without a widget to measure with, the given width is
    // used.
    const int shown = std::max(width, needed);
    label->SetBounds(ControlLeft - LabelGap - shown, top + 3, shown, 16);
    return label;
}

// Places the controls from top to bottom. The last field is on row 16, at 50 + 16 * 27 = 482, and
// ends at 503 within a client height of 512; one more row would start at 509, so adding a field
// means making the window taller.
void TF_BalancaDetalhe::build(db::TDataSource* source)
{
    // Shared by the edit helper and the blocks written out by hand. Each must move it on, or the
    // next control lands on top of the last.
    int row = 0;
    // The target is a reference to the member, so the helper both creates the control and stores
    // it. The names inside the class and the bound column are given separately and must be kept in
    // step by hand.
    auto edit = [&](ui::TDBEdit*& target, const QString& name, const QString& caption, const QString& field, int width,
                    int labelWidth = 150) {
        addLabel(caption, rowTop(row), labelWidth);
        target = new ui::TDBEdit(this);
        target->SetName(name);
        target->SetParent(this);
        target->SetBounds(ControlLeft, rowTop(row), width, 21);
        target->SetDataSource(source);
        target->SetDataField(field);
        ++row;
    };

    addLabel(QStringLiteral("Código Balança"), rowTop(row));
    // The key is shown as text and not in an edit, since it is given on insert and is not for the
    // user to type.
    txtCodigo = new ui::TDBText(this);
    txtCodigo->SetName(QStringLiteral("txtCodigo"));
    txtCodigo->SetParent(this);
    txtCodigo->SetBounds(ControlLeft, rowTop(row) + 3, 120, 16);
    ui::TFont codeFont = ui::DefaultFont();
    codeFont.Bold = true;
    codeFont.Color = ui::clNavy;
    codeFont.PixelSize = 11; // 8 pt at 96 dpi
    txtCodigo->SetFont(codeFont);
    txtCodigo->SetDataSource(source);
    txtCodigo->SetDataField(QStringLiteral("ID_BALANCA"));
    ++row;

    edit(edtNome, QStringLiteral("edtNome"), QStringLiteral("Nome Balança"), QStringLiteral("NOME_MODELO_BALANCA"),
         308);
    edtNome->SetCharCase(ui::ecUpperCase);
    edit(edtInicioString, QStringLiteral("edtInicioString"), QStringLiteral("Caracter Inicio String"),
         QStringLiteral("CARACTER_INICIO"), 121);
    edit(edtFimString, QStringLiteral("edtFimString"), QStringLiteral("Caracter Fim String"),
         QStringLiteral("CARACTER_FIM"), 121);

    addLabel(QStringLiteral("Protocolo Captura Peso"), rowTop(row));
    cxDBProtocoloCapturaPeso = new ui::TcxDBRadioGroup(this);
    cxDBProtocoloCapturaPeso->SetName(QStringLiteral("cxDBProtocoloCapturaPeso"));
    cxDBProtocoloCapturaPeso->SetParent(this);
    cxDBProtocoloCapturaPeso->SetBounds(ControlLeft, rowTop(row) - 2, 390, 25);
    cxDBProtocoloCapturaPeso->SetColumns(3);
    cxDBProtocoloCapturaPeso->SetShowBorder(false);
    cxDBProtocoloCapturaPeso->SetTransparent(true);
    cxDBProtocoloCapturaPeso->SetItems(
        {QStringLiteral("Convencional"), QStringLiteral("Prix Toledo PRT1"), QStringLiteral("Tru-Test")});
    // Values pair with the items by position. Here each value equals its index, and that must stay
    // so for Tru-Test: WeightLayoutRule tests index 2, while TF_Balanca::MainTableBeforePost tests
    // the stored value 2.
    cxDBProtocoloCapturaPeso->SetValues({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    cxDBProtocoloCapturaPeso->SetDataSource(source);
    cxDBProtocoloCapturaPeso->SetDataField(QStringLiteral("PROTOCOLO_CAPTURA_PESO"));
    cxDBProtocoloCapturaPeso->OnClick = [this](db::TComponent* s) { cxDBProtocoloCapturaPesoClick(s); };
    ++row;

    edit(edtStabilizacao, QStringLiteral("edtStabilizacao"), QStringLiteral("Posição Caracter Estabilização"),
         QStringLiteral("POSICAO_CARATER_ESTABILIZACAO"), 121);
    edit(edtCaracterPeso, QStringLiteral("edtCaracterPeso"), QStringLiteral("Caracter Peso Estável"),
         QStringLiteral("CARACTER_PESO"), 121);
    edit(edtPosicaoInicioPeso, QStringLiteral("edtPosicaoInicioPeso"), QStringLiteral("Posição Início Peso"),
         QStringLiteral("POSICAO_INICIO_PESO"), 121);
    edit(edtTamanhoPeso, QStringLiteral("edtTamanhoPeso"), QStringLiteral("Tamanho Peso"),
         QStringLiteral("TAMANHO_PESO"), 121);

    addLabel(QStringLiteral("Casas Decimais Peso"), rowTop(row));
    spnCasasDecimais = new ui::TcxDBSpinEdit(this);
    spnCasasDecimais->SetName(QStringLiteral("spnCasasDecimais"));
    spnCasasDecimais->SetParent(this);
    spnCasasDecimais->SetBounds(ControlLeft, rowTop(row), 121, 21);
    // A new record starts with 1 decimal, so this minimum must not rise above that default without
    // changing it too.
    spnCasasDecimais->SetMinValue(1);
    spnCasasDecimais->SetMaxValue(10);
    spnCasasDecimais->SetDataSource(source);
    spnCasasDecimais->SetDataField(QStringLiteral("CASAS_DECIMAIS_PESO"));
    ++row;

    addLabel(QStringLiteral("Utiliza Estabilização Balança"), rowTop(row));
    chkEstabilizacaoBalanca = new ui::TDBCheckBox(this);
    chkEstabilizacaoBalanca->SetName(QStringLiteral("chkEstabilizacaoBalanca"));
    chkEstabilizacaoBalanca->SetParent(this);
    chkEstabilizacaoBalanca->SetBounds(ControlLeft, rowTop(row) + 2, 20, 17);
    chkEstabilizacaoBalanca->SetValueChecked(QStringLiteral("1"));
    chkEstabilizacaoBalanca->SetValueUnchecked(QStringLiteral("0"));
    chkEstabilizacaoBalanca->SetDataSource(source);
    chkEstabilizacaoBalanca->SetDataField(QStringLiteral("UTILIZA_ESTABILIZACAO_BALANCA"));
    ++row;

    edit(edtQtdeVariacao, QStringLiteral("edtQtdeVariacao"), QStringLiteral("Quantidade Variação Peso"),
         QStringLiteral("QUANTIDADE_VERIFICACAO_PESO"), 121);

    rdgTipoRotina = new ui::TDBRadioGroup(this);
    rdgTipoRotina->SetName(QStringLiteral("rdgTipoRotina"));
    rdgTipoRotina->SetParent(this);
    rdgTipoRotina->SetBounds(ControlLeft, rowTop(row), 200, 40);
    rdgTipoRotina->SetCaption(QStringLiteral("Tipo Rotina"));
    rdgTipoRotina->SetColumns(2);
    rdgTipoRotina->SetItems({QStringLiteral("Fixa"), QStringLiteral("Genérica")});
    // The letters TF_Balanca::MainTableBeforePost works with: G is described as "Genérica" and
    // anything else as "Fixa".
    rdgTipoRotina->SetValues({QStringLiteral("F"), QStringLiteral("G")});
    rdgTipoRotina->SetDataSource(source);
    rdgTipoRotina->SetDataField(QStringLiteral("ROTINA"));
    // The group is 40 pixels high and a row only 27. It starts at 374 and ends at 414, so the next
    // control goes to 428; a single row on, at 401, would overlap it.
    row += 2;

    addLabel(QStringLiteral("Envia Peso Após Estabilização"), rowTop(row));
    chkEnviaPeso = new ui::TDBCheckBox(this);
    chkEnviaPeso->SetName(QStringLiteral("chkEnviaPeso"));
    chkEnviaPeso->SetParent(this);
    chkEnviaPeso->SetBounds(ControlLeft, rowTop(row) + 2, 20, 17);
    // The save rules compare this column with 1, so a different checked value would switch off the
    // check of the sequence fields.
    chkEnviaPeso->SetValueChecked(QStringLiteral("1"));
    chkEnviaPeso->SetValueUnchecked(QStringLiteral("0"));
    chkEnviaPeso->SetDataSource(source);
    chkEnviaPeso->SetDataField(QStringLiteral("FORMA_ENVIO_PESO"));
    chkEnviaPeso->OnClick = [this](db::TComponent* s) { chkEnviaPesoClick(s); };
    ++row;

    // This label is wider and starts further left, ending where the others do.
    edit(edtInicioIndicador, QStringLiteral("edtInicioIndicador"), QStringLiteral("Posição Início Sequência Pesagem"),
         QStringLiteral("POSICAO_INICIO_SEQ_PESAGEM"), 121, 181);
    edit(edtTamanhoIndicador, QStringLiteral("edtTamanhoIndicador"), QStringLiteral("Tamanho Sequência Pesagem"),
         QStringLiteral("TAMANHO_SEQ_PESAGEM"), 121);

    // Follows the order on screen. A new control has to be added here as well, or it gets no place
    // in the sequence.
    const std::initializer_list<ui::TWinControl*> tabOrder = {
        edtNome,         edtInicioString,      edtFimString,   cxDBProtocoloCapturaPeso, edtStabilizacao,
        edtCaracterPeso, edtPosicaoInicioPeso, edtTamanhoPeso, spnCasasDecimais,         chkEstabilizacaoBalanca,
        edtQtdeVariacao, rdgTipoRotina,        chkEnviaPeso,   edtInicioIndicador,       edtTamanhoIndicador};
    int order = 1;
    for (ui::TWinControl* c : tabOrder)
        c->SetTabOrder(order++);
}

// Prepares the window for the record it is about to show. The rules run on each showing because
// the controls still carry the state left by the previous record.
void TF_BalancaDetalhe::FormShow(db::TComponent* sender)
{
    TF_DetailGrid5::FormShow(sender);
    // Emptied as they are taken, so the values serve one opening only, even if the restore below
    // fails.
    const ValoresColunas restore = std::exchange(restoreOnShow_, {});
    // Without the update right, or when the record is not in edit, as with a new one, the waiting
    // values are dropped and the record stays as it was.
    if (!restore.isEmpty() && !NO_Update && MainTable && MainTable->State() == db::TDataSetState::dsEdit)
        RestauraValores(restore);
    WeighingSequenceRule();
    WeightLayoutRule();
}

// The four controls are set after the base handler, so whatever it does to them on activation does
// not last.
void TF_BalancaDetalhe::FormActivate(db::TComponent* sender)
{
    TF_DetailGrid5::FormActivate(sender);
    // Testing changes nothing, so a user who may only look at a record may
    // still test it.
    B_Testar->SetEnabled(true);
    Testar1->SetEnabled(true);
    // Nor does looking at the record's history.
    B_Historico->SetEnabled(true);
    Historico1->SetEnabled(true);
}

// Gives for example "12 - MODELO A", or an empty text when there is no current record. It takes
// the record as a parameter because the list calls it with its own table.
QString TF_BalancaDetalhe::DescricaoRegistro(db::TDataSet* record) const
{
    if (!record || !record->Active() || record->IsEmpty())
        return QString();
    return record->FieldByName(QStringLiteral("ID_BALANCA"))->AsString() + QStringLiteral(" - ") +
           record->FieldByName(QStringLiteral("NOME_MODELO_BALANCA"))->AsString();
}

void TF_BalancaDetalhe::B_TestarClick(db::TComponent*)
{
    // The value being typed counts too.
    ExecutaOnExit();
    // ValoresNaTela reads the record and not the controls, which is why ExecutaOnExit has to come
    // first.
    std::unique_ptr<TF_TesteBalanca> tester(ui::CreateForm<TF_TesteBalanca>(this, ValoresNaTela()));
    tester->ShowModal();
}

void TF_BalancaDetalhe::B_HistoricoClick(db::TComponent*)
{
    std::unique_ptr<TF_BalancaHistorico> history(
        ui::CreateForm<TF_BalancaHistorico>(this, MainTable, DescricaoRegistro(MainTable)));
    // A line goes back into an alteration only, as any typed change would.
    history->SetPodeRestaurar(!NO_Update && MainTable && MainTable->State() == db::TDataSetState::dsEdit);
    // The record is already being altered, so the values go straight in; the list, which has no
    // alteration open yet, passes them through RestauraAoAbrir instead.
    if (history->ShowModal() == ui::mrOk)
        RestauraValores(history->ValoresRestaurados());
}

// The record must already be in edit, which both callers see to. Nothing is saved here: the user
// can still change the values, and the save rules apply to them as to typed ones.
void TF_BalancaDetalhe::RestauraValores(const ValoresColunas& values)
{
    for (const auto& [column, value] : values)
        MainTable->FieldByName(column)->SetValue(value);
    // The fields were written by code and not by a click, so the rules are run here to match the
    // restored protocol and sending choice.
    WeighingSequenceRule();
    WeightLayoutRule();
}

scale::ScaleModelValues TF_BalancaDetalhe::ValoresNaTela() const
{
    // With no source, no dataset or a closed one, every value comes back as an empty text, so the
    // tester can still be opened.
    db::TDataSet* record = source_ ? source_->DataSet() : nullptr;
    auto value = [record](const char* field) {
        return record && record->Active() ? record->FieldByName(QString::fromLatin1(field))->AsString() : QString();
    };
    scale::ScaleModelValues v;
    v.StartCharacter = value("CARACTER_INICIO");
    v.EndCharacter = value("CARACTER_FIM");
    v.StabilityPosition = value("POSICAO_CARATER_ESTABILIZACAO");
    v.StableCharacter = value("CARACTER_PESO");
    v.WeightStart = value("POSICAO_INICIO_PESO");
    v.WeightLength = value("TAMANHO_PESO");
    v.Decimals = value("CASAS_DECIMAIS_PESO");
    v.Protocol = value("PROTOCOLO_CAPTURA_PESO");
    v.SendsSequence = value("FORMA_ENVIO_PESO");
    v.SequenceStart = value("POSICAO_INICIO_SEQ_PESAGEM");
    v.SequenceLength = value("TAMANHO_SEQ_PESAGEM");
    return v;
}

void TF_BalancaDetalhe::chkEnviaPesoClick(db::TComponent*) { WeighingSequenceRule(); }
void TF_BalancaDetalhe::cxDBProtocoloCapturaPesoClick(db::TComponent*) { WeightLayoutRule(); }

// Enables the two sequence fields only while the sending box is ticked. Their contents are kept
// when it is cleared, so ticking it again brings them back; the save rules check them only when
// the sequence is sent.
void TF_BalancaDetalhe::WeighingSequenceRule()
{
    const bool on = chkEnviaPeso->Checked();
    for (ui::TDBEdit* e : {edtInicioIndicador, edtTamanhoIndicador}) {
        e->SetEnabled(on);
        e->SetColor(on ? ui::clWindow : ui::clBtnFace);
    }
}

void TF_BalancaDetalhe::WeightLayoutRule()
{
    // Tru-Test frames its message itself: the layout fields do not apply.
    const bool on = cxDBProtocoloCapturaPeso->ItemIndex() != 2;
    edtStabilizacao->SetEnabled(on);
    edtCaracterPeso->SetEnabled(on);
    edtPosicaoInicioPeso->SetEnabled(on);
    edtTamanhoPeso->SetEnabled(on);
    spnCasasDecimais->SetEnabled(on);
}
