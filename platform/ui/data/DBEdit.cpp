#include "DBEdit.h"

#include "EditCellPainter.h"
#include "FieldText.h"

#include "ui/Colors.h"
#include "ui/Guard.h"
#include "ui/MessageDlg.h"

#include "db/Fields.h"
#include "db/Format.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <algorithm>

namespace ui {

namespace {

// Set while code, not the user, changes a line edit's text.
class ShowingScope {
public:
    explicit ShowingScope(bool& flag) : flag_(flag), previous_(flag) { flag_ = true; }
    ~ShowingScope() { flag_ = previous_; }
    ShowingScope(const ShowingScope&) = delete;
    ShowingScope& operator=(const ShowingScope&) = delete;

private:
    bool& flag_;
    bool previous_;
};

} // namespace

TDBEdit::TDBEdit(db::TComponent* owner) : TWinControl(owner, new QLineEdit)
{
    QLineEdit* edit = lineEdit();
    edit->resize(121, 21);
    SetColor(clWindow);
    link_.OnDataChange = [this] { showField(); };
    link_.OnUpdateData = [this] { writeField(); };
    link_.OnEditingChange = [this] { applyEditable(); };
    link_.OnActiveChange = [this] {
        applyEditable();
        applyMaxLength();
    };
    QObject::connect(edit, &QLineEdit::textEdited, edit, [this](const QString& text) { userEdited(text); });
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this] {
        if (OnChange)
            Guarded(this, [this] { OnChange(this); });
    });
    applyEditable();
}

TDBEdit::~TDBEdit() = default;

QLineEdit* TDBEdit::lineEdit() const { return static_cast<QLineEdit*>(Widget()); }

QString TDBEdit::Text() const { return lineEdit() ? lineEdit()->text() : QString(); }

void TDBEdit::SetText(const QString& text)
{
    QLineEdit* edit = lineEdit();
    if (!edit)
        return;
    {
        ShowingScope showing(showing_);
        edit->setText(cased(text));
    }
    userEdited(edit->text());
}

void TDBEdit::SelectAll()
{
    if (QLineEdit* edit = lineEdit())
        edit->selectAll();
}

QString TDBEdit::cased(const QString& text) const
{
    switch (charCase_) {
    case ecUpperCase: return text.toUpper();
    case ecLowerCase: return text.toLower();
    case ecNormal: break;
    }
    return text;
}

void TDBEdit::SetCharCase(TEditCharCase charCase)
{
    charCase_ = charCase;
    QLineEdit* edit = lineEdit();
    if (!edit || edit->text() == cased(edit->text()))
        return;
    ShowingScope showing(showing_);
    edit->setText(cased(edit->text()));
}

void TDBEdit::SetMaxLength(int length)
{
    maxLength_ = std::max(0, length);
    applyMaxLength();
}

void TDBEdit::applyMaxLength()
{
    QLineEdit* edit = lineEdit();
    if (!edit)
        return;
    int length = maxLength_;
    db::TField* field = link_.Field();
    if (length == 0 && field && field->DataType() == db::TFieldType::ftString && field->Size() > 0)
        length = field->Size();
    ShowingScope showing(showing_);
    edit->setMaxLength(length > 0 ? length : 32767);
    applyValidator();
}

namespace {

// What a field of a number or date kind can hold, character by character,
// so that the edit takes nothing else as the user types; null for a field
// that takes any text.
QString acceptedPattern(const db::TField& field)
{
    const QString point =
        QRegularExpression::escape(QString(db::FormatSettings().DecimalSeparator)) + QStringLiteral("|\\.");
    switch (field.DataType()) {
    case db::TFieldType::ftSmallint:
    case db::TFieldType::ftInteger:
    case db::TFieldType::ftWord:
    case db::TFieldType::ftAutoInc: return QStringLiteral("-?\\d*");
    case db::TFieldType::ftFloat:
    case db::TFieldType::ftCurrency:
    case db::TFieldType::ftBCD: {
        const auto* number = dynamic_cast<const db::TFloatField*>(&field);
        const int precision = number ? number->Precision() : -1;
        const int scale = number ? number->Scale() : -1;
        if (precision < 0)
            return QStringLiteral("-?\\d*(?:(?:%1)\\d*)?").arg(point);
        const int whole = std::max(0, precision - scale);
        const QString wholeDigits = whole > 0 ? QStringLiteral("\\d{0,%1}").arg(whole) : QString();
        if (scale <= 0)
            return QStringLiteral("-?") + wholeDigits;
        return QStringLiteral("-?%1(?:(?:%2)\\d{0,%3})?").arg(wholeDigits, point).arg(scale);
    }
    case db::TFieldType::ftDate:
    case db::TFieldType::ftTime:
    case db::TFieldType::ftDateTime:
        return QStringLiteral("[\\d%1: ]*")
            .arg(QRegularExpression::escape(QString(db::FormatSettings().DateSeparator)));
    default: return QString();
    }
}

} // namespace

void TDBEdit::applyValidator()
{
    QLineEdit* edit = lineEdit();
    db::TField* field = link_.Field();
    const QString pattern = field ? acceptedPattern(*field) : QString();
    if (const QValidator* previous = edit->validator())
        const_cast<QValidator*>(previous)->deleteLater();
    if (pattern.isEmpty()) {
        edit->setValidator(nullptr);
        return;
    }
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
}

void TDBEdit::applyEditable()
{
    if (QLineEdit* edit = lineEdit())
        edit->setReadOnly(!link_.CanModify());
}

void TDBEdit::showField()
{
    QLineEdit* edit = lineEdit();
    if (!edit)
        return;
    db::TField* field = link_.Field();
    ShowingScope showing(showing_);
    edit->setText(field ? cased(field->DisplayText()) : QString());
}

void TDBEdit::writeField()
{
    if (db::TField* field = link_.Field())
        field->SetText(Text());
}

namespace {

// NUL, TAB and the other control characters arrive only by pasting; a
// list or a report would show them as empty boxes.
bool isControl(QChar c) { return c.category() == QChar::Other_Control; }

QString withoutControlCharacters(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text)
        if (!isControl(c))
            kept += c;
    return kept;
}

void refuseControlCharacters(const db::TField* field, const QString& controlName)
{
    MessageDlg(QStringLiteral("O campo \"%1\" não aceita caracteres de controle (TAB, NUL...); eles foram retirados.")
                   .arg(field ? field->DisplayLabel() : controlName),
               mtWarning, TMsgDlgButtons(mbOK));
}

} // namespace

void TDBEdit::userEdited(const QString& text)
{
    QLineEdit* edit = lineEdit();
    if (showing_ || !edit)
        return;
    const QString kept = withoutControlCharacters(text);
    const int refused = static_cast<int>(text.size() - kept.size());
    const QString clean = cased(kept);
    if (text != clean) {
        const int cursor = edit->cursorPosition() - refused;
        ShowingScope showing(showing_);
        edit->setText(clean);
        edit->setCursorPosition(std::max(0, cursor));
    }
    const QString typed = edit->text();
    bool editing = false;
    if (!Guarded(this, [&] { editing = link_.Edit(); }) || !editing) {
        link_.Reset();
        return;
    }
    if (edit->text() != typed) {
        // Starting the edit reread the record (a first insert): keep what
        // the user typed.
        ShowingScope showing(showing_);
        edit->setText(typed);
    }
    link_.Modified();
    if (refused > 0)
        refuseControlCharacters(link_.Field(), Name());
}

void TDBEdit::DoExit()
{
    if (!Guarded(this, [this] { link_.UpdateRecord(); })) {
        returnForCorrection();
        return;
    }
    TWinControl::DoExit();
}

void TDBEdit::returnForCorrection()
{
    QLineEdit* edit = lineEdit();
    if (!edit)
        return;
    // The focus is on its way out; bring it back once it has left.
    QTimer::singleShot(0, edit, [edit] {
        if (edit->isVisible() && edit->isEnabled()) {
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
        }
    });
}

bool TDBEdit::WidgetEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (OnClick && mouse->button() == Qt::LeftButton && Widget()->rect().contains(mouse->position().toPoint()))
            Guarded(this, [this] { OnClick(this); });
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (OnDblClick && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            Guarded(this, [this] { OnDblClick(this); });
        break;
    default: break;
    }
    return TWinControl::WidgetEvent(event);
}

void TDBEdit::ApplyColor(const QColor& color)
{
    QWidget* widget = Widget();
    QPalette palette = widget->palette();
    // Every colour group: a disabled edit shows the colour it was given.
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

void TDBEdit::PaintRowValue(QPainter& painter, const QRect& rect, int row) const
{
    QLineEdit* edit = lineEdit();
    if (!edit)
        return;
    const db::TField* field = link_.Field();
    EditCellPainter(*edit).PaintLineEdit(painter, rect, cased(FieldDisplayText(field, FieldValueAt(field, row))),
                                         edit->alignment(), EditCellPainter::Overflow::Elide);
}

} // namespace ui
