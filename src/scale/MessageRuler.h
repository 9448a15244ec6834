#pragma once

#include "scale/reader/WeightLayout.h"

#include "ui/Control.h"

#include <QByteArray>

class RulerWidget;

// The latest weight message laid out byte by byte under a ruler of
// positions, with the stability mark, the weight and the weighing sequence
// coloured where the record says they stand. Control characters show by
// name, so that what the indicator sent can be checked position by
// position.
class TMessageRuler : public ui::TControl {
public:
    explicit TMessageRuler(db::TComponent* owner);
    QString ClassName() const override { return QStringLiteral("TMessageRuler"); }

    // Spans are 1-based positions; a span not given is not coloured.
    void SetMessage(const QByteArray& bytes, int stabilityPosition, scale::Span weight, scale::Span sequence);
    void SetLegend(const QString& stability, const QString& weight, const QString& sequence);

    QByteArray Message() const;
    // The colour a position is drawn in (1-based); the window's colour for
    // a plain byte.
    QColor ColourAt(int position) const;

    static QColor StabilityColour() { return QColor(0xFF, 0xD5, 0x4F); }
    static QColor WeightColour() { return QColor(0x81, 0xC7, 0x84); }
    static QColor SequenceColour() { return QColor(0x90, 0xCA, 0xF9); }

private:
    RulerWidget* ruler() const;
};
