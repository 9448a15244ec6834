/*
 * Keeps the looks of grid parts and tells the views when one changes or goes away. Every style
 * set, a view's or a sheet's, enters itself in one shared registry, and styles and sheets search
 * that registry for the sets that point at them. A set then calls its OnChanged; a sheet's set
 * passes the news on to the sets that use the sheet. Sets hold plain pointers and own nothing,
 * while a repository owns the styles and sheets it creates.
 */
#include "CxStyles.h"

#include <algorithm>
#include <set>

namespace ui {

namespace {

std::set<TcxGridTableViewStyles*>& liveStyleSets()
{
    // Never destroyed: style sets may go after the program's statics.
    static auto* sets = new std::set<TcxGridTableViewStyles*>;
    return *sets;
}

} // namespace

// ---------------------------------------------------------------- style

TcxStyle::TcxStyle(db::TComponent* owner) : db::TComponent(owner) {}

TcxStyle::~TcxStyle() { TcxGridTableViewStyles::styleGone(this); }

void TcxStyle::SetColor(const QColor& color)
{
    color_ = color;
    // The flag marks the value as assigned whatever the colour is; no setter here clears it again.
    assigned_ |= svColor;
    TcxGridTableViewStyles::styleChanged(this);
}

void TcxStyle::SetTextColor(const QColor& color)
{
    textColor_ = color;
    assigned_ |= svTextColor;
    TcxGridTableViewStyles::styleChanged(this);
}

void TcxStyle::SetFont(const TFont& font)
{
    font_ = font;
    assigned_ |= svFont;
    TcxGridTableViewStyles::styleChanged(this);
}

// ---------------------------------------------------------------- style sets

TcxGridTableViewStyles::TcxGridTableViewStyles() { liveStyleSets().insert(this); }

TcxGridTableViewStyles::~TcxGridTableViewStyles()
{
    OnChanged = nullptr;
    liveStyleSets().erase(this);
}

void TcxGridTableViewStyles::SetStyle(TcxGridStyle part, TcxStyle* style)
{
    styles_[static_cast<size_t>(part)] = style;
    changed();
}

void TcxGridTableViewStyles::SetStyleSheet(TcxGridTableViewStyleSheet* sheet)
{
    sheet_ = sheet;
    changed();
}

// Looks one level deep: the sheet's own slot is read, not a further sheet that its set might refer
// to.
TcxStyle* TcxGridTableViewStyles::Effective(TcxGridStyle part) const
{
    if (TcxStyle* own = Style(part))
        return own;
    return sheet_ ? sheet_->Styles().Style(part) : nullptr;
}

// Also true for a sheet's style that the view overrides with its own, so a set may be told of a
// change that does not show.
bool TcxGridTableViewStyles::uses(const TcxStyle* style) const
{
    return std::find(styles_.begin(), styles_.end(), style) != styles_.end() ||
           (sheet_ && sheet_->Styles().uses(style));
}

void TcxGridTableViewStyles::changed() const
{
    if (OnChanged)
        OnChanged();
}

// Compares addresses only, as the style is already being destroyed. Views that use it through a
// sheet hear of it from the sheet's set.
void TcxGridTableViewStyles::styleGone(const TcxStyle* style)
{
    for (TcxGridTableViewStyles* set : liveStyleSets()) {
        bool dropped = false;
        for (TcxStyle*& slot : set->styles_)
            if (slot == style) {
                slot = nullptr;
                dropped = true;
            }
        // One call per set, after all its slots are cleared: a style used for both Content and
        // Footer is reported once.
        if (dropped)
            set->changed();
    }
}

void TcxGridTableViewStyles::styleChanged(const TcxStyle* style)
{
    // Copy: a view may rebuild its look, and with it touch the live sets.
    const std::vector<TcxGridTableViewStyles*> sets(liveStyleSets().begin(), liveStyleSets().end());
    // The registry is asked before the pointer is used, since an earlier handler may have
    // destroyed this set.
    for (TcxGridTableViewStyles* set : sets)
        if (liveStyleSets().count(set) && set->uses(style))
            set->changed();
}

void TcxGridTableViewStyles::sheetGone(const TcxGridTableViewStyleSheet* sheet)
{
    for (TcxGridTableViewStyles* set : liveStyleSets())
        if (set->sheet_ == sheet) {
            // Cleared before the call, so that a handler asking for Effective() no longer reaches
            // the dying sheet.
            set->sheet_ = nullptr;
            set->changed();
        }
}

void TcxGridTableViewStyles::sheetChanged(const TcxGridTableViewStyleSheet* sheet)
{
    const std::vector<TcxGridTableViewStyles*> sets(liveStyleSets().begin(), liveStyleSets().end());
    for (TcxGridTableViewStyles* set : sets)
        if (liveStyleSets().count(set) && set->sheet_ == sheet)
            set->changed();
}

// ---------------------------------------------------------------- style sheet

TcxGridTableViewStyleSheet::TcxGridTableViewStyleSheet(db::TComponent* owner) : db::TComponent(owner)
{
    // Passes a change in the sheet's own set on to every set that uses the sheet.
    styles_.OnChanged = [this] { TcxGridTableViewStyles::sheetChanged(this); };
}

TcxGridTableViewStyleSheet::~TcxGridTableViewStyleSheet()
{
    styles_.OnChanged = nullptr;
    TcxGridTableViewStyles::sheetGone(this);
}

// ---------------------------------------------------------------- repository

TcxStyleRepository::TcxStyleRepository(db::TComponent* owner) : db::TComponent(owner) {}

TcxStyleRepository::~TcxStyleRepository()
{
    // The children are destroyed here, while the lists still exist for ComponentRemoved; they
    // would be gone by the time the base destructor runs.
    styles_.clear();
    sheets_.clear();
    DestroyComponents();
}

TcxStyle* TcxStyleRepository::CreateStyle(const QString& name)
{
    // The repository is the owner, so callers only borrow the pointer.
    auto* style = new TcxStyle(this);
    style->SetName(name);
    styles_.push_back(style);
    return style;
}

TcxGridTableViewStyleSheet* TcxStyleRepository::CreateStyleSheet(const QString& name)
{
    auto* sheet = new TcxGridTableViewStyleSheet(this);
    sheet->SetName(name);
    sheets_.push_back(sheet);
    return sheet;
}

TcxGridTableViewStyleSheet* TcxStyleRepository::FindStyleSheet(const QString& name) const
{
    for (TcxGridTableViewStyleSheet* sheet : sheets_)
        if (sheet->Name().compare(name, Qt::CaseInsensitive) == 0)
            return sheet;
    return nullptr;
}

void TcxStyleRepository::ComponentRemoved(db::TComponent* component)
{
    // Erases by address; a component found in neither list changes nothing.
    std::erase(styles_, component);
    std::erase(sheets_, component);
}

} // namespace ui
