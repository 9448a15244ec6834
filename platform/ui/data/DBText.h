/*
 * Declares a label bound to a field through its own link, which can also paint its value for other
 * rows.
 */
#pragma once

#include "DataRowPainter.h"
#include "FieldDataLink.h"

#include "ui/Control.h"

class QLabel;

namespace ui {

// Read-only text showing one field of the current record.
class TDBText : public TControl, public TDataRowPainter {
public:
    explicit TDBText(db::TComponent* owner);
    ~TDBText() override;
    QString ClassName() const override { return QStringLiteral("TDBText"); }

    db::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(db::TDataSource* source) { link_.SetDataSource(source); }
    QString DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& name) { link_.SetFieldName(name); }
    db::TField* Field() const { return link_.Field(); }

    // What is shown: the field's display text.
    QString Text() const;

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    // Kept by the label itself, so this reads false when there is no label.
    bool WordWrap() const;
    void SetWordWrap(bool wrap);

    void PaintRowValue(QPainter& painter, const QRect& rect, int row) const override;

protected:
    void ApplyColor(const QColor& color) override;

private:
    // Can be null, so callers check it before use.
    QLabel* label() const;
    void showField();

    TFieldDataLink link_;
    // Holds the horizontal part only; the label's own alignment also carries the vertical one.
    TAlignment alignment_ = taLeftJustify;
    // Read again on each colour change and row paint, where it suppresses the background.
    bool transparent_ = false;
};

} // namespace ui
