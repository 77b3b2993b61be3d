#include "ui/dialogs/TextFieldAccessible.h"

#include "ui/dialogs/TextField.h"

#include <algorithm>

TextFieldAccessible::TextFieldAccessible(TextField* pField) : QAccessibleWidget(pField, QAccessible::EditableText) {}

void* TextFieldAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (t == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
}

QString TextFieldAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value) {
        return Field()->text();
    }
    if (t == QAccessible::Name && !Field()->SpokenName().isEmpty()) {
        return Field()->SpokenName();
    }
    if (t == QAccessible::Description && !Field()->SpokenDescription().isEmpty()) {
        return Field()->SpokenDescription();
    }
    return QAccessibleWidget::text(t);
}

void TextFieldAccessible::setText(QAccessible::Text t, const QString& pstrText)
{
    if (t == QAccessible::Value) {
        replaceText(0, characterCount(), pstrText);
        return;
    }
    QAccessibleWidget::setText(t, pstrText);
}

QAccessible::State TextFieldAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = !Field()->isReadOnly();
    s.readOnly = Field()->isReadOnly();
    s.selectableText = true;
    return s;
}

void TextFieldAccessible::selection(int pintSelection, int* pintStart, int* pintEnd) const
{
    *pintStart = 0;
    *pintEnd = 0;
    if (pintSelection == 0 && selectionCount() == 1) {
        *pintStart = Field()->selectionStart();
        *pintEnd = Field()->selectionEnd();
    }
}

int TextFieldAccessible::selectionCount() const
{
    return Field()->hasSelectedText() && !Field()->SelectedByProgram() ? 1 : 0;
}

void TextFieldAccessible::addSelection(int pintStart, int pintEnd)
{
    setSelection(0, pintStart, pintEnd);
}

void TextFieldAccessible::removeSelection(int pintSelection)
{
    if (pintSelection == 0) {
        Field()->deselect();
    }
}

void TextFieldAccessible::setSelection(int pintSelection, int pintStart, int pintEnd)
{
    if (pintSelection == 0) {
        Field()->setSelection(pintStart, pintEnd - pintStart);
    }
}

int TextFieldAccessible::cursorPosition() const
{
    return Field()->cursorPosition();
}

void TextFieldAccessible::setCursorPosition(int pintPosition)
{
    Field()->setCursorPosition(pintPosition);
}

QString TextFieldAccessible::text(int pintStart, int pintEnd) const
{
    const QString strText = Field()->text();
    const int intStart = std::clamp(pintStart, 0, static_cast<int>(strText.size()));
    const int intEnd = std::clamp(pintEnd, intStart, static_cast<int>(strText.size()));
    return strText.mid(intStart, intEnd - intStart);
}

int TextFieldAccessible::characterCount() const
{
    return static_cast<int>(Field()->text().size());
}

QRect TextFieldAccessible::characterRect(int pintOffset) const
{
    if (pintOffset < 0 || pintOffset >= characterCount()) {
        return {};
    }
    const QRect r = Field()->CharacterRect(pintOffset);
    return {Field()->mapToGlobal(r.topLeft()), r.size()};
}

int TextFieldAccessible::offsetAtPoint(const QPoint& pPoint) const
{
    const QPoint local = Field()->mapFromGlobal(pPoint);
    return Field()->rect().contains(local) ? Field()->cursorPositionAt(local) : -1;
}

void TextFieldAccessible::scrollToSubstring(int pintStart, int /*pintEnd*/)
{
    Field()->setCursorPosition(pintStart);
}

QString TextFieldAccessible::attributes(int pintOffset, int* pintStart, int* pintEnd) const
{
    // One style for the whole text.
    const int intCount = characterCount();
    if (pintOffset < 0 || pintOffset > intCount) {
        *pintStart = -1;
        *pintEnd = -1;
        return {};
    }
    *pintStart = 0;
    *pintEnd = intCount;
    return {};
}

void TextFieldAccessible::deleteText(int pintStart, int pintEnd)
{
    replaceText(pintStart, pintEnd, QString());
}

void TextFieldAccessible::insertText(int pintOffset, const QString& pstrText)
{
    replaceText(pintOffset, pintOffset, pstrText);
}

void TextFieldAccessible::replaceText(int pintStart, int pintEnd, const QString& pstrText)
{
    TextField* field = Field();
    if (field->isReadOnly()) {
        return;
    }
    const int intStart = std::clamp(pintStart, 0, characterCount());
    const int intEnd = std::clamp(pintEnd, intStart, characterCount());
    field->setSelection(intStart, intEnd - intStart);
    // As typed or pasted: the validator and the maximum length still hold.
    field->insert(pstrText);
}

TextField* TextFieldAccessible::Field() const
{
    return static_cast<TextField*>(widget());
}
