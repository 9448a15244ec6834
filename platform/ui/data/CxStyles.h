#pragma once

#include "ui/Font.h"

#include "db/Component.h"

#include <QColor>
#include <QFlags>
#include <array>
#include <functional>
#include <vector>

namespace ui {

class TcxGridTableViewStyleSheet;
class TcxStyleRepository;

enum TcxStyleValue { svColor = 0x1, svTextColor = 0x2, svFont = 0x4 };
Q_DECLARE_FLAGS(TcxStyleValues, TcxStyleValue)
Q_DECLARE_OPERATORS_FOR_FLAGS(TcxStyleValues)

// A look for one part of a grid view: background colour, text colour and
// font, each only when assigned.
class TcxStyle : public db::TComponent {
public:
    explicit TcxStyle(db::TComponent* owner = nullptr);
    ~TcxStyle() override;
    QString ClassName() const override { return QStringLiteral("TcxStyle"); }

    TcxStyleValues AssignedValues() const { return assigned_; }
    QColor Color() const { return color_; }
    void SetColor(const QColor& color);
    QColor TextColor() const { return textColor_; }
    void SetTextColor(const QColor& color);
    TFont Font() const { return font_; }
    void SetFont(const TFont& font);

private:
    QColor color_;
    QColor textColor_;
    TFont font_;
    TcxStyleValues assigned_;
};

// The parts of a table view that take a style.
enum class TcxGridStyle {
    Content,
    ContentEven, // rows 0, 2, 4, ... counted from the top
    ContentOdd,  // rows 1, 3, 5, ...
    Header,
    Selection,
    Inactive, // the selection while the view has not the focus
    Footer,
    Indicator,
    Group,
    GroupByBox,
    Preview,
    Background,
};
inline constexpr int TcxGridStyleCount = 12;

// The styles of a table view, or of a style sheet. A view's own style wins
// over its style sheet's. Styles that go away are dropped from every set
// that used them; a style that changes tells the views that use it.
class TcxGridTableViewStyles {
public:
    TcxGridTableViewStyles();
    ~TcxGridTableViewStyles();
    TcxGridTableViewStyles(const TcxGridTableViewStyles&) = delete;
    TcxGridTableViewStyles& operator=(const TcxGridTableViewStyles&) = delete;

    TcxStyle* Style(TcxGridStyle part) const { return styles_[static_cast<size_t>(part)]; }
    void SetStyle(TcxGridStyle part, TcxStyle* style);
    TcxGridTableViewStyleSheet* StyleSheet() const { return sheet_; }
    void SetStyleSheet(TcxGridTableViewStyleSheet* sheet);
    // The style in force for a part: the own one, else the sheet's.
    TcxStyle* Effective(TcxGridStyle part) const;

    TcxStyle* Content() const { return Style(TcxGridStyle::Content); }
    void SetContent(TcxStyle* s) { SetStyle(TcxGridStyle::Content, s); }
    TcxStyle* ContentEven() const { return Style(TcxGridStyle::ContentEven); }
    void SetContentEven(TcxStyle* s) { SetStyle(TcxGridStyle::ContentEven, s); }
    TcxStyle* ContentOdd() const { return Style(TcxGridStyle::ContentOdd); }
    void SetContentOdd(TcxStyle* s) { SetStyle(TcxGridStyle::ContentOdd, s); }
    TcxStyle* Header() const { return Style(TcxGridStyle::Header); }
    void SetHeader(TcxStyle* s) { SetStyle(TcxGridStyle::Header, s); }
    TcxStyle* Selection() const { return Style(TcxGridStyle::Selection); }
    void SetSelection(TcxStyle* s) { SetStyle(TcxGridStyle::Selection, s); }
    TcxStyle* Inactive() const { return Style(TcxGridStyle::Inactive); }
    void SetInactive(TcxStyle* s) { SetStyle(TcxGridStyle::Inactive, s); }
    TcxStyle* Footer() const { return Style(TcxGridStyle::Footer); }
    void SetFooter(TcxStyle* s) { SetStyle(TcxGridStyle::Footer, s); }
    TcxStyle* Indicator() const { return Style(TcxGridStyle::Indicator); }
    void SetIndicator(TcxStyle* s) { SetStyle(TcxGridStyle::Indicator, s); }
    TcxStyle* Group() const { return Style(TcxGridStyle::Group); }
    void SetGroup(TcxStyle* s) { SetStyle(TcxGridStyle::Group, s); }
    TcxStyle* GroupByBox() const { return Style(TcxGridStyle::GroupByBox); }
    void SetGroupByBox(TcxStyle* s) { SetStyle(TcxGridStyle::GroupByBox, s); }
    TcxStyle* Preview() const { return Style(TcxGridStyle::Preview); }
    void SetPreview(TcxStyle* s) { SetStyle(TcxGridStyle::Preview, s); }
    TcxStyle* Background() const { return Style(TcxGridStyle::Background); }
    void SetBackground(TcxStyle* s) { SetStyle(TcxGridStyle::Background, s); }

    // Told whenever a style in force may look different.
    std::function<void()> OnChanged;

private:
    friend class TcxStyle;
    friend class TcxGridTableViewStyleSheet;
    static void styleGone(const TcxStyle* style);
    static void styleChanged(const TcxStyle* style);
    static void sheetGone(const TcxGridTableViewStyleSheet* sheet);
    static void sheetChanged(const TcxGridTableViewStyleSheet* sheet);
    bool uses(const TcxStyle* style) const;
    void changed() const;

    std::array<TcxStyle*, TcxGridStyleCount> styles_{};
    TcxGridTableViewStyleSheet* sheet_ = nullptr;
};

// A named set of table-view styles that views take as a whole.
class TcxGridTableViewStyleSheet : public db::TComponent {
public:
    explicit TcxGridTableViewStyleSheet(db::TComponent* owner = nullptr);
    ~TcxGridTableViewStyleSheet() override;
    QString ClassName() const override { return QStringLiteral("TcxGridTableViewStyleSheet"); }

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption) { caption_ = caption; }
    TcxGridTableViewStyles& Styles() { return styles_; }
    const TcxGridTableViewStyles& Styles() const { return styles_; }

private:
    QString caption_;
    TcxGridTableViewStyles styles_;
};

// Holds styles and style sheets; both are owned by the repository and go
// with it.
class TcxStyleRepository : public db::TComponent {
public:
    explicit TcxStyleRepository(db::TComponent* owner = nullptr);
    ~TcxStyleRepository() override;
    QString ClassName() const override { return QStringLiteral("TcxStyleRepository"); }

    TcxStyle* CreateStyle(const QString& name = QString());
    TcxGridTableViewStyleSheet* CreateStyleSheet(const QString& name = QString());
    int Count() const { return static_cast<int>(styles_.size()); }
    TcxStyle* Items(int index) const { return styles_.at(static_cast<size_t>(index)); }
    int StyleSheetCount() const { return static_cast<int>(sheets_.size()); }
    TcxGridTableViewStyleSheet* StyleSheets(int index) const { return sheets_.at(static_cast<size_t>(index)); }
    // By name, without regard to case; null when none has it.
    TcxGridTableViewStyleSheet* FindStyleSheet(const QString& name) const;

protected:
    void ComponentRemoved(db::TComponent* component) override;

private:
    std::vector<TcxStyle*> styles_;
    std::vector<TcxGridTableViewStyleSheet*> sheets_;
};

} // namespace ui
