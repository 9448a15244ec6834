#include "Control.h"

#include "Colors.h"
#include "PopupMenu.h"
#include "WinControl.h"

#include <QEvent>
#include <QHash>
#include <QPalette>

namespace ui {

// Hands the events of a wrapped widget to its wrapper. It lives as a child of
// the widget, so it goes with it; the wrapper detaches it before it goes
// itself.
class WidgetEventRelay : public QObject {
public:
    WidgetEventRelay(TControl* control, QWidget* widget) : QObject(widget), control_(control)
    {
        widget->installEventFilter(this);
    }
    void Detach() { control_ = nullptr; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!control_ || control_->destroying_ || watched != parent())
            return false;
        return control_->WidgetEvent(event);
    }

private:
    TControl* control_;
};

namespace {

QHash<const QWidget*, TControl*>& registry()
{
    static QHash<const QWidget*, TControl*> wrappers;
    return wrappers;
}

void applyFont(QWidget* widget, const TFont& font)
{
    widget->setFont(font.ToQFont());
    // The font's colour is the enabled look; a disabled control keeps the
    // style's greyed text, so the user sees what cannot be used.
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, role, font.Color);
    widget->setPalette(palette);
}

} // namespace

Qt::Alignment CellAlignment(TAlignment alignment)
{
    switch (alignment) {
    case taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case taLeftJustify: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QString StripAccelChars(const QString& caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&')) {
            shown += caption.at(i);
        } else if (i + 1 < caption.size()) {
            ++i; // "&x" shows x, "&&" shows &
            shown += caption.at(i);
        }
    }
    return shown;
}

TControl::TControl(db::TComponent* owner, QWidget* widget) : db::TComponent(owner), widget_(widget)
{
    registry().insert(widget, this);
    relay_ = new WidgetEventRelay(this, widget);
    widgetGone_ = QObject::connect(widget, &QObject::destroyed, [widget] { registry().remove(widget); });
}

TControl::~TControl()
{
    destroying_ = true;
    if (relay_)
        relay_->Detach();
    QObject::disconnect(widgetGone_);
    if (QWidget* widget = widget_.data()) {
        registry().remove(widget);
        TWinControl* parent = Parent();
        delete widget;
        if (parent)
            parent->Realign();
    }
}

void TControl::SetName(const QString& name)
{
    db::TComponent::SetName(name);
    if (widget_)
        widget_->setObjectName(name);
}

TControl* TControl::FromWidget(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        auto it = registry().constFind(w);
        if (it != registry().constEnd())
            return it.value();
        if (w->isWindow())
            break;
    }
    return nullptr;
}

TWinControl* TControl::Parent() const
{
    if (!widget_ || widget_->isWindow())
        return nullptr;
    return dynamic_cast<TWinControl*>(FromWidget(widget_->parentWidget()));
}

void TControl::SetParent(TWinControl* parent)
{
    QWidget* widget = widget_.data();
    if (!widget)
        return;
    QWidget* target = parent ? parent->ClientWidget() : nullptr;
    if (widget->parentWidget() == target)
        return;
    TWinControl* previous = Parent();
    widget->setParent(target);
    if (target)
        widget->setVisible(visible_);
    ParentChanged();
    if (previous)
        previous->Realign();
    if (parent)
        parent->Realign();
}

int TControl::Left() const { return widget_ ? widget_->x() : 0; }
int TControl::Top() const { return widget_ ? widget_->y() : 0; }
int TControl::Width() const { return widget_ ? widget_->width() : 0; }
int TControl::Height() const { return widget_ ? widget_->height() : 0; }

void TControl::SetBounds(int left, int top, int width, int height)
{
    QWidget* widget = widget_.data();
    if (!widget)
        return;
    if (widget->isWindow()) {
        widget->move(left, top);
        widget->resize(width, height);
    } else {
        widget->setGeometry(left, top, width, height);
    }
    RealignParent();
}

void TControl::SetAlign(TAlign align)
{
    if (align_ == align)
        return;
    align_ = align;
    RealignParent();
}

void TControl::SetVisible(bool visible)
{
    visible_ = visible;
    QWidget* widget = widget_.data();
    // A control without a parent would turn into a window of its own.
    if (widget && (widget->parentWidget() || !visible))
        widget->setVisible(visible);
    RealignParent();
}

bool TControl::Enabled() const
{
    if (!widget_)
        return false;
    QWidget* parent = widget_->parentWidget();
    return parent && !widget_->isWindow() ? widget_->isEnabledTo(parent) : widget_->isEnabled();
}

void TControl::SetEnabled(bool enabled)
{
    if (widget_)
        widget_->setEnabled(enabled);
}

QColor TControl::Color() const
{
    if (color_)
        return *color_;
    if (TWinControl* parent = Parent())
        return parent->Color();
    return clBtnFace;
}

void TControl::SetColor(const QColor& color)
{
    color_ = color;
    if (widget_)
        ApplyColor(color);
}

void TControl::ApplyColor(const QColor& color)
{
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::Window, color);
    widget_->setPalette(palette);
    widget_->setAutoFillBackground(true);
}

TFont TControl::Font() const
{
    if (font_)
        return *font_;
    if (TWinControl* parent = Parent())
        return parent->Font();
    return DefaultFont();
}

void TControl::SetFont(const TFont& font)
{
    font_ = font;
    if (widget_)
        applyFont(widget_.data(), font);
}

void TControl::SetHint(const QString& hint)
{
    hint_ = hint;
    applyToolTip();
}

void TControl::SetShowHint(bool show)
{
    showHint_ = show;
    applyToolTip();
}

void TControl::applyToolTip()
{
    if (widget_)
        widget_->setToolTip(showHint_ ? hint_ : QString());
}

void TControl::SetCursor(TCursor cursor)
{
    cursor_ = cursor;
    if (!widget_)
        return;
    if (cursor == crDefault)
        widget_->unsetCursor();
    else
        widget_->setCursor(ToCursorShape(cursor));
}

void TControl::SetCaption(const QString& caption)
{
    caption_ = caption;
    CaptionChanged();
}

TPopupMenu* TControl::PopupMenu() const { return TPopupMenu::FromMenu(popupMenu_.data()); }

void TControl::SetPopupMenu(TPopupMenu* menu)
{
    QWidget* widget = widget_.data();
    if (TPopupMenu* previous = PopupMenu(); previous && previous != menu && widget)
        previous->DetachFrom(widget);
    popupMenu_ = menu ? menu->Menu() : nullptr;
    if (menu && widget) {
        menu->AttachTo(widget);
        connectContextMenu();
    }
}

void TControl::connectContextMenu()
{
    QWidget* widget = widget_.data();
    if (contextMenuConnected_ || !widget)
        return;
    contextMenuConnected_ = true;
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(widget, &QWidget::customContextMenuRequested, widget, [this, widget](const QPoint& pos) {
        if (TPopupMenu* menu = PopupMenu())
            menu->Popup(widget->mapToGlobal(pos));
    });
}

bool TControl::WidgetEvent(QEvent*) { return false; }

void TControl::RealignParent()
{
    if (TWinControl* parent = Parent())
        parent->Realign();
}

} // namespace ui
