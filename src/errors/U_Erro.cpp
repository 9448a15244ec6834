#include "U_Erro.h"

#include "ErrorPictures.h"
#include "data/SuiteObjects.h"
#include "db/DataSet.h"
#include "listing/U_ProcessarContabilizacaoInconsistencia.h"
#include "ui/Application.h"
#include "ui/Clipboard.h"
#include "ui/Colors.h"
#include "ui/Image.h"
#include "ui/Memo.h"
#include "ui/MenuItem.h"
#include "ui/PopupMenu.h"
#include "ui/SpeedButton.h"

#include <QKeySequence>
#include <QPlainTextEdit>
#include <memory>
#include <optional>

TF_Erro* F_Erro = nullptr;

namespace {

ui::TFont bandFont(bool bold)
{
    ui::TFont font;
    font.Name = QStringLiteral("MS Sans Serif");
    font.PixelSize = 11;
    font.Bold = bold;
    font.Color = QColor(0x00, 0x00, 0x80);
    return font;
}

// The message sits on the window's picture without a frame of its own.
class BorderlessMemo : public ui::TMemo {
public:
    explicit BorderlessMemo(db::TComponent* owner) : ui::TMemo(owner) { TextEdit()->setFrameShape(QFrame::NoFrame); }
};

} // namespace

TF_Erro::TF_Erro(db::TComponent* owner) : ui::TForm(owner) { build(); }

void TF_Erro::build()
{
    SetName(QStringLiteral("F_Erro"));
    SetCaption(QStringLiteral("Mensagem"));
    SetBorderStyle(ui::bsNone);
    SetPosition(ui::poScreenCenter);
    SetClientWidth(479);
    SetClientHeight(208);
    SetColor(Qt::white);

    Image1 = new ui::TImage(this);
    Image1->SetName(QStringLiteral("Image1"));
    Image1->SetParent(this);
    Image1->SetBounds(0, 0, 479, 209);
    Image1->SetPicture(error_pictures::Background(479, 209));
    Image1->SetTransparent(true);

    SpeedButton1 = new ui::TSpeedButton(this);
    SpeedButton1->SetName(QStringLiteral("SpeedButton1"));
    SpeedButton1->SetParent(this);
    SpeedButton1->SetBounds(270, 169, 100, 25);
    SpeedButton1->SetCaption(QStringLiteral("&OK"));
    SpeedButton1->SetFlat(true);
    SpeedButton1->SetCursor(ui::crHandPoint);
    SpeedButton1->SetFont(bandFont(true));
    SpeedButton1->OnClick = [this](db::TComponent* s) { SpeedButton1Click(s); };

    Image2 = new ui::TImage(this);
    Image2->SetName(QStringLiteral("Image2"));
    Image2->SetParent(this);
    Image2->SetBounds(164, 14, 53, 57);
    Image2->SetPicture(error_pictures::Exclamation(48, 49));
    Image2->SetTransparent(true);

    PopupMenu1 = new ui::TPopupMenu(this);
    PopupMenu1->SetName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = new ui::TMenuItem(this);
    Copiarinformaestcnicas1->SetName(QStringLiteral("Copiarinformaestcnicas1"));
    Copiarinformaestcnicas1->SetCaption(QStringLiteral("Copiar informações técnicas"));
    Copiarinformaestcnicas1->OnClick = [this](db::TComponent* s) { Copiarinformaestcnicas1Click(s); };
    PopupMenu1->Add(Copiarinformaestcnicas1);
    Fechar1 = new ui::TMenuItem(this);
    Fechar1->SetName(QStringLiteral("Fechar1"));
    Fechar1->SetCaption(QStringLiteral("Fechar"));
    Fechar1->SetShortCut(QKeySequence(Qt::Key_Return));
    Fechar1->OnClick = [this](db::TComponent* s) { SpeedButton1Click(s); };
    PopupMenu1->Add(Fechar1);

    Memo1 = new BorderlessMemo(this);
    Memo1->SetName(QStringLiteral("Memo1"));
    Memo1->SetParent(this);
    Memo1->SetBounds(159, 71, 305, 90);
    Memo1->SetReadOnly(true);
    ui::TFont memoFont = bandFont(false);
    Memo1->SetFont(memoFont);
    Memo1->SetColor(Qt::white);
    Memo1->SetPopupMenu(PopupMenu1);
    Memo1->SetTabOrder(0);
    SetActiveControl(Memo1);
}

QString TF_Erro::wordingFor(const QString& message) const
{
    try {
        auto q = CreateQuery({suite_sql::ErrorWording});
        q->ParamByName(QStringLiteral("1")).SetAsString(message);
        q->Open();
        return q->FieldByName(QStringLiteral("mensagem"))->AsString();
    } catch (...) {
        return message;
    }
}

void TF_Erro::Translate(db::TComponent*, const std::exception& e)
{
    const QString message = ui::ExceptionText(e);
    if (message.contains(QLatin1String("CTB_ONLINE"), Qt::CaseSensitive))
        accountingRoad(message);
    else
        translationRoad(message);
}

void TF_Erro::translationRoad(const QString& message, const QString& technical)
{
    // An error raised while the window is open (by something its modal loop
    // ran) waits its turn: each is shown, none replaces another.
    waiting_.push_back({message, technical.isEmpty() ? message : technical});
    if (showing_)
        return;
    showing_ = true;
    struct Done {
        bool& showing;
        ~Done() { showing = false; }
    } done{showing_};
    while (!waiting_.isEmpty()) {
        const Waiting next = waiting_.takeFirst();
        sMensagemTecnica = next.Technical;
        Memo1->SetText(wordingFor(next.Message));
        ShowModal();
    }
}

void TF_Erro::runBlock(const QString& block)
{
    auto q = CreateQuery({block});
    q->ExecSQL();
}

void TF_Erro::showInconsistencies()
{
    // Released on every way out, before the table is emptied.
    const auto release = [](TF_ProcessarContabilizacaoInconsistencia* window) {
        F_ProcessarContabilizacaoInconsistencia = nullptr;
        delete window;
    };
    std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia, decltype(release)> window(nullptr, release);
    window.reset(new TF_ProcessarContabilizacaoInconsistencia(ui::Application()));
    F_ProcessarContabilizacaoInconsistencia = window.get();
    // Its creation step runs here rather than behind the event guard, so that
    // a failure reading the company or the date comes back to this road,
    // which still releases the window and clears the table.
    window->FormCreate(window.get());
    window->Q_Inconsistencia->Close();
    window->Q_Inconsistencia->Open();
    if (!window->Q_Inconsistencia->IsEmpty())
        window->ShowModal();
}

void TF_Erro::accountingRoad(const QString& message)
{
    try {
        runBlock(suite_sql::RecordInconsistencies);
    } catch (const std::exception& e) {
        // Nothing of the road follows. The user still reads what the
        // accounting refused, in its raw words when the database cannot
        // word it (the connection may be what failed); support reads why
        // the inconsistencies were not recorded as well.
        translationRoad(message, message + QStringLiteral("\r\n") + ui::ExceptionText(e));
        return;
    }
    std::optional<QString> failure;
    try {
        showInconsistencies();
    } catch (const std::exception& e) {
        failure = ui::ExceptionText(e);
    }
    try {
        runBlock(suite_sql::ClearInconsistencies);
    } catch (const std::exception& e) {
        if (!failure)
            failure = ui::ExceptionText(e);
    }
    // The handler is the last stop of every failure: one of its own is shown
    // like any other rather than lost.
    if (failure)
        translationRoad(*failure);
}

void TF_Erro::SpeedButton1Click(db::TComponent*) { SetModalResult(ui::mrOk); }

QString TF_Erro::TechnicalInformation() const
{
    const QStringList entries{QStringLiteral("****** Mensagem Exibida ******"),
                              Memo1->Lines().join(QStringLiteral("\r\n")), QString(),
                              QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica};
    QString text;
    for (const QString& entry : entries)
        text += entry + QStringLiteral("\r\n");
    return text;
}

void TF_Erro::Copiarinformaestcnicas1Click(db::TComponent*) { ui::Clipboard().SetAsText(TechnicalInformation()); }
