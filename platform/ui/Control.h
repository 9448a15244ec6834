#pragma once

#include "Cursor.h"
#include "Events.h"
#include "Font.h"

#include "db/Component.h"

#include <QColor>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include <QMenu>

namespace ui {

class TWinControl;
class TPopupMenu;
class WidgetEventRelay;

// How a control sits in its parent: stuck to an edge over the full width or
// height, filling what the others leave, or where its bounds put it.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
// Horizontal alignment of a caption.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
// A caption's alignment as Qt draws it in a cell: horizontal, centred
// vertically.
Qt::Alignment CellAlignment(TAlignment alignment);

// A caption as it is drawn: "&" marks the accelerator and is not shown,
// "&&" shows one "&".
QString StripAccelChars(const QString& caption);

// A component that shows on screen: it wraps one Qt widget.
//
// Ownership: the owner (a TComponent) destroys the wrapper, and the wrapper
// deletes its widget if the widget is still alive. A widget that Qt destroys
// first (with its parent widget) only clears the wrapper's pointer; the
// wrapper then answers neutral values until its owner destroys it.
class TControl : public db::TComponent {
public:
    ~TControl() override;
    QString ClassName() const override { return QStringLiteral("TControl"); }
    void SetName(const QString& name) override;

    QWidget* Widget() const { return widget_.data(); }
    // The wrapper of a widget, or of its nearest wrapped ancestor within the
    // same window.
    static TControl* FromWidget(const QWidget* widget);

    TWinControl* Parent() const;
    void SetParent(TWinControl* parent);

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
    virtual void SetBounds(int left, int top, int width, int height);

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);

    virtual bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    bool Enabled() const;
    virtual void SetEnabled(bool enabled);

    QColor Color() const;
    void SetColor(const QColor& color);
    TFont Font() const;
    void SetFont(const TFont& font);

    QString Hint() const { return hint_; }
    void SetHint(const QString& hint);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool show);

    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    TPopupMenu* PopupMenu() const;
    void SetPopupMenu(TPopupMenu* menu);

protected:
    // The subclass creates the widget it wraps; the wrapper takes it over.
    TControl(db::TComponent* owner, QWidget* widget);

    // Every event of the widget passes here first; true swallows it.
    virtual bool WidgetEvent(QEvent* event);
    virtual void CaptionChanged() {}
    virtual void ParentChanged() {}
    // Colour roles a control paints its background with.
    virtual void ApplyColor(const QColor& color);
    // Asks the parent to place its aligned children again.
    void RealignParent();
    bool Destroying() const { return destroying_; }

private:
    friend class WidgetEventRelay;
    void applyToolTip();
    void connectContextMenu();

    QPointer<QWidget> widget_;
    QPointer<WidgetEventRelay> relay_;
    QMetaObject::Connection widgetGone_;
    QPointer<QMenu> popupMenu_;
    bool contextMenuConnected_ = false;
    TAlign align_ = alNone;
    bool visible_ = true;
    std::optional<QColor> color_;
    std::optional<TFont> font_;
    QString hint_;
    bool showHint_ = false;
    TCursor cursor_ = crDefault;
    QString caption_;
    bool destroying_ = false;
};

} // namespace ui
