#include "MessageRuler.h"

#include "scale/reader/ControlCharacters.h"

#include <QPainter>
#include <QWidget>

class RulerWidget : public QWidget {
public:
    QByteArray bytes;
    int stability = 0;
    scale::Span weight;
    scale::Span sequence;
    QString legend[3];

    QColor colourAt(int position) const
    {
        if (position == stability)
            return TMessageRuler::StabilityColour();
        if (weight.Given() && position >= weight.First && position <= weight.Last())
            return TMessageRuler::WeightColour();
        if (sequence.Given() && position >= sequence.First && position <= sequence.Last())
            return TMessageRuler::SequenceColour();
        return palette().color(QPalette::Base);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Window));
        QFont small = font();
        small.setPixelSize(9);
        QFont cellFont = font();
        cellFont.setPixelSize(11);
        constexpr int cellWidth = 28, numberHeight = 12, cellHeight = 20, left = 2;
        const int fits = std::max(1, (width() - left) / cellWidth);
        const int shown = std::min<int>(fits, static_cast<int>(bytes.size()));
        for (int i = 0; i < shown; ++i) {
            const int x = left + i * cellWidth;
            const int position = i + 1;
            p.setFont(small);
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(QRect(x, 0, cellWidth, numberHeight), Qt::AlignCenter, QString::number(position));
            const QRect cell(x, numberHeight, cellWidth - 1, cellHeight);
            p.fillRect(cell, colourAt(position));
            p.setPen(palette().color(QPalette::Mid));
            p.drawRect(cell);
            const auto byte = static_cast<unsigned char>(bytes[i]);
            const QString shownByte = byte == ' ' ? QStringLiteral("\u2423") : scale::ShowByte(byte, true);
            p.setFont(shownByte.size() > 1 ? small : cellFont);
            p.setPen(palette().color(QPalette::Text));
            p.drawText(cell, Qt::AlignCenter, shownByte);
        }
        p.setFont(small);
        if (shown < bytes.size())
            p.drawText(QRect(left + shown * cellWidth - cellWidth, numberHeight + cellHeight, cellWidth * 3, 14),
                       Qt::AlignLeft, QStringLiteral("+%1").arg(bytes.size() - shown));
        // The legend under the cells.
        int x = left;
        const QColor colours[3] = {TMessageRuler::StabilityColour(), TMessageRuler::WeightColour(),
                                   TMessageRuler::SequenceColour()};
        const int y = numberHeight + cellHeight + 16;
        for (int i = 0; i < 3; ++i) {
            if (legend[i].isEmpty())
                continue;
            p.fillRect(QRect(x, y, 12, 12), colours[i]);
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(QRect(x + 16, y - 1, 200, 14), Qt::AlignLeft | Qt::AlignVCenter, legend[i]);
            x += 24 + p.fontMetrics().horizontalAdvance(legend[i]);
        }
    }
};

TMessageRuler::TMessageRuler(db::TComponent* owner) : ui::TControl(owner, new RulerWidget) {}

RulerWidget* TMessageRuler::ruler() const { return static_cast<RulerWidget*>(Widget()); }

void TMessageRuler::SetMessage(const QByteArray& bytes, int stabilityPosition, scale::Span weight, scale::Span sequence)
{
    if (RulerWidget* r = ruler()) {
        r->bytes = bytes;
        r->stability = stabilityPosition;
        r->weight = weight;
        r->sequence = sequence;
        r->update();
    }
}

void TMessageRuler::SetLegend(const QString& stability, const QString& weight, const QString& sequence)
{
    if (RulerWidget* r = ruler()) {
        r->legend[0] = stability;
        r->legend[1] = weight;
        r->legend[2] = sequence;
        r->update();
    }
}

QByteArray TMessageRuler::Message() const { return ruler() ? ruler()->bytes : QByteArray(); }

QColor TMessageRuler::ColourAt(int position) const { return ruler() ? ruler()->colourAt(position) : QColor(); }
