#pragma once

#include <QString>

namespace scale {

// The capture protocols a scale model may speak, as the record numbers them.
enum class CaptureProtocol { Conventional = 0, PrixToledoPrt1 = 1, TruTest = 2 };

// A scale model's values as the detail screen holds them, saved or not:
// the texts as typed, numbers included, so that a value that is not a number
// can be named instead of read as something else.
struct ScaleModelValues {
    QString StartCharacter;    // CARACTER_INICIO
    QString EndCharacter;      // CARACTER_FIM
    QString StabilityPosition; // POSICAO_CARATER_ESTABILIZACAO
    QString StableCharacter;   // CARACTER_PESO
    QString WeightStart;       // POSICAO_INICIO_PESO
    QString WeightLength;      // TAMANHO_PESO
    QString Decimals;          // CASAS_DECIMAIS_PESO
    QString Protocol;          // PROTOCOLO_CAPTURA_PESO
    QString SendsSequence;     // FORMA_ENVIO_PESO ("1" when ticked)
    QString SequenceStart;     // POSICAO_INICIO_SEQ_PESAGEM
    QString SequenceLength;    // TAMANHO_SEQ_PESAGEM
};

} // namespace scale
