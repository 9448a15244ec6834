/*
 * Keeps a label in step with one field's display text. The link's data change runs showField,
 * which reads the field afresh and clears the label when there is none. PaintRowValue draws
 * another row's text straight to a painter with the label's font, colours and alignment, leaving
 * the label itself unchanged.
 */
#include "DBText.h"

#include "FieldText.h"

#include "db/Fields.h"

#include <QLabel>
#include <QPainter>

namespace ui {

namespace {

Qt::Alignment horizontal(TAlignment alignment)
{
    switch (alignment) {
    case taRightJustify: return Qt::AlignRight;
    case taCenter: return Qt::AlignHCenter;
    case taLeftJustify: break;
    }
    return Qt::AlignLeft;
}

} // namespace

TDBText::TDBText(db::TComponent* owner) : TControl(owner, new QLabel)
{
    label()->resize(65, 17);
    // Field text that looks like markup is shown as it is and not interpreted.
    label()->setTextFormat(Qt::PlainText);
    label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    link_.OnDataChange = [this] { showField(); };
}

TDBText::~TDBText() = default;

QLabel* TDBText::label() const { return static_cast<QLabel*>(Widget()); }

QString TDBText::Text() const { return label() ? label()->text() : QString(); }

void TDBText::showField()
{
    if (QLabel* l = label()) {
        db::TField* field = link_.Field();
        l->setText(field ? field->DisplayText() : QString());
    }
}

void TDBText::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    // The label takes both directions in one value, so the top alignment has to be given again
    // each time.
    if (QLabel* l = label())
        l->setAlignment(horizontal(alignment) | Qt::AlignTop);
}

void TDBText::SetTransparent(bool transparent)
{
    transparent_ = transparent;
    if (QLabel* l = label())
        l->setAutoFillBackground(!transparent && l->autoFillBackground());
}

bool TDBText::WordWrap() const { return label() && label()->wordWrap(); }

void TDBText::SetWordWrap(bool wrap)
{
    if (QLabel* l = label())
        l->setWordWrap(wrap);
}

void TDBText::ApplyColor(const QColor& color)
{
    // The base class goes first, so a transparent text stays unfilled whatever colour is set.
    TControl::ApplyColor(color);
    if (transparent_)
        Widget()->setAutoFillBackground(false);
}

void TDBText::PaintRowValue(QPainter& painter, const QRect& rect, int row) const
{
    QLabel* l = label();
    if (!l)
        return;
    const db::TField* field = link_.Field();
    painter.save();
    if (!transparent_ && l->autoFillBackground())
        painter.fillRect(rect, l->palette().color(QPalette::Window));
    painter.setFont(l->font());
    painter.setPen(l->palette().color(QPalette::WindowText));
    // drawText takes alignment and word wrap as one set of flags, so both are merged into a single
    // integer.
    painter.drawText(rect, int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0),
                     FieldDisplayText(field, FieldValueAt(field, row)));
    painter.restore();
}

} // namespace ui
