#pragma once

// The scale tester: a scale model's values, saved or not, against a real
// weight message, typed or pasted, or read live from a serial port or from
// an indicator on the network.

#include "framework/C_Form5.h"
#include "scale/ScaleSource.h"
#include "scale/reader/ScaleModelValues.h"
#include "scale/reader/WeightMessageReader.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <functional>
#include <memory>

class QTimer;
class TMessageRuler;
namespace ui {
class TComboBox;
class TEdit;
class TLabel;
class TMemo;
class TMenuItem;
class TPanel;
class TsiLang;
class TSpeedButton;
} // namespace ui

// "Teste de Balança": shows how the station would read what a scale sends
// under the model's layout, message by message, and why a message could
// not be read. What arrives can be captured to a file for support.
class TF_TesteBalanca : public TF_Single_Form5 {
public:
    enum TOrigem { orMensagem = 0, orSerial = 1, orRede = 2 };
    // The last messages listed, newest first.
    static constexpr int MensagensListadas = 30;

    TF_TesteBalanca(db::TComponent* owner, const scale::ScaleModelValues& values);
    ~TF_TesteBalanca() override;
    QString ClassName() const override { return QStringLiteral("TF_TesteBalanca"); }

    ui::TSpeedButton* B_Inicia;
    ui::TSpeedButton* B_Para;
    ui::TSpeedButton* B_Captura;
    ui::TSpeedButton* B_Limpa;
    ui::TMenuItem* Inicia1;
    ui::TMenuItem* Para1;
    ui::TMenuItem* Captura1;

    ui::TComboBox* cbOrigem;
    ui::TPanel* pnlMensagem;
    ui::TMemo* memMensagem;
    ui::TPanel* pnlSerial;
    ui::TComboBox* cbPortas;
    ui::TEdit* edtPorta;
    ui::TComboBox* cbVelocidade;
    ui::TComboBox* cbBitsDados;
    ui::TComboBox* cbParidade;
    ui::TComboBox* cbBitsParada;
    ui::TPanel* pnlRede;
    ui::TEdit* edtEndereco;
    ui::TEdit* edtPortaTcp;
    ui::TLabel* lblEstado;

    ui::TLabel* lblRegistro;
    ui::TLabel* lblComoLer;
    ui::TLabel* lblProblemasRegistro;

    ui::TLabel* lblPeso;
    ui::TLabel* lblEstabilidade;
    ui::TLabel* lblSequencia;
    ui::TLabel* lblProblema;
    ui::TLabel* lblContagem;
    TMessageRuler* rulMensagem;
    ui::TMemo* memMensagens;
    ui::TLabel* lblCaptura;
    ui::TsiLang* siLang_F_TesteBalanca;

    // Asks where a capture goes; empty to give up. A file dialog unless
    // replaced.
    std::function<QString()> AskCaptureFile;

    void FormShow(db::TComponent* sender) override;
    void FormDestroy(db::TComponent* sender) override;
    void cbOrigemChange(db::TComponent* sender);
    void cbPortasChange(db::TComponent* sender);
    void memMensagemChange(db::TComponent* sender);
    void B_IniciaClick(db::TComponent* sender);
    void B_ParaClick(db::TComponent* sender);
    void B_CapturaClick(db::TComponent* sender);
    void B_LimpaClick(db::TComponent* sender);

    const scale::WeightLayout& Layout() const { return layout_; }
    bool Lendo() const { return source_.Active(); }
    bool Capturando() const { return capture_.isOpen(); }
    qint64 Mensagens() const { return messages_; }
    qint64 Lidas() const { return read_; }
    qint64 ComProblema() const { return problems_; }

    // Starts capturing what arrives from now on; false, after saying why,
    // when the file cannot be written.
    bool StartCapture(const QString& path);
    void StopCapture();
    // Shows at once what arrived since the screen was last brought up to
    // date (it is brought up to date a few times a second while reading).
    void Refresh();

    // The texts the window shows, in the active language.
    QString ProblemText(const scale::FrameReading& reading) const;
    QString ReadingText(const scale::FrameReading& reading, const QString& unit = QString()) const;
    QString FailureText(TScaleSource::Failure failure, const QString& detail) const;
    QStringList LayoutTexts() const;

private:
    class Sink;
    struct Kept {
        QByteArray Bytes;
        scale::FrameReading Reading;
        QString Unit; // as the indicator wrote it
    };

    void build();
    void buildSourcePanels(int top);
    void buildReadingArea(int top);
    void buildTranslations();
    ui::TLabel* addLabel(ui::TWinControl* parent, const QString& name, const QString& caption, int left, int top,
                         int width = 0);
    ui::TComboBox* addCombo(ui::TWinControl* parent, const QString& name, const QStringList& items, int left, int top,
                            int width);
    QString text(const char* id) const;

    void readTyped();
    void startSerial();
    void startNetwork();
    void startReading(bool joinedLive);
    void bytesArrived(QByteArrayView bytes);
    void frameArrived(const scale::FrameReading& reading);
    void sourceFailed(TScaleSource::Failure failure, const QString& detail);
    void resetReadings();
    void setStatus(const QString& status, bool failure);
    void enableCommands();
    QString shownWeight(const scale::FrameReading& reading, const QString& unit) const;
    void showNoReading();
    QString fieldCaption(scale::LayoutField field) const;

    scale::WeightLayout layout_;
    std::unique_ptr<scale::WeightMessageReader> reader_;
    std::unique_ptr<Sink> sink_;
    TScaleSource source_;
    QString sourceName_;
    QList<Kept> last_;
    qint64 messages_ = 0;
    qint64 read_ = 0;
    qint64 problems_ = 0;
    bool changed_ = false;
    std::unique_ptr<QTimer> refresh_;
    QFile capture_;
    qint64 captured_ = 0;
};
