#include "ui/dialogs/TextField.h"

#include "ui/dialogs/TextFieldAccessible.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QMouseEvent>

namespace {

QAccessibleInterface* TextFieldFactory(const QString& /*classname*/, QObject* pObject)
{
    if (auto* field = dynamic_cast<TextField*>(pObject)) {
        return new TextFieldAccessible(field);
    }
    return nullptr;
}

} // namespace

bool KeyAsciiOf(const QKeyEvent& pEvent, std::int16_t& pintKeyAscii)
{
    const int intKey = pEvent.key();
    if (intKey == Qt::Key_Backspace) {
        pintKeyAscii = 8;
        return true;
    }
    if (intKey == Qt::Key_Return || intKey == Qt::Key_Enter) {
        pintKeyAscii = 13;
        return true;
    }
    // Qt numbers the keys that type nothing from Esc upwards.
    if (intKey >= Qt::Key_Escape) {
        return false;
    }
    const Qt::KeyboardModifiers modifiers = pEvent.modifiers();
    // Alt with a key is an access key or a menu command, not typing.
    if (modifiers & Qt::AltModifier) {
        return false;
    }
    // Ctrl with a letter types its control code (Ctrl+C is 3); the desktop
    // does not always put that code in the event's text, so derive it.
    if (modifiers & Qt::ControlModifier) {
        if (intKey >= Qt::Key_A && intKey <= Qt::Key_Z) {
            pintKeyAscii = static_cast<std::int16_t>(intKey - Qt::Key_A + 1);
            return true;
        }
        return false;
    }
    const QString strText = pEvent.text();
    if (strText.isEmpty()) {
        return false;
    }
    pintKeyAscii = static_cast<std::int16_t>(strText.at(0).unicode());
    return true;
}

TextField::TextField(QWidget* pParent) : QLineEdit(pParent)
{
    static const bool blnInstalled = [] {
        QAccessible::installFactory(TextFieldFactory);
        return true;
    }();
    (void)blnInstalled;
    // Any later change of the selection or the text is the player's.
    connect(this, &QLineEdit::selectionChanged, this, [this] { mblnSelectedByProgram = false; });
    connect(this, &QLineEdit::textChanged, this, [this] { mblnSelectedByProgram = false; });
}

int TextField::TextLength() const
{
    return static_cast<int>(text().length());
}

void TextField::SetSelStart(int pintStart)
{
    setCursorPosition(pintStart);
}

void TextField::SetSelLength(int pintLength)
{
    const int intStart = hasSelectedText() ? selectionStart() : cursorPosition();
    if (pintLength <= 0) {
        setCursorPosition(intStart);
    } else {
        setSelection(intStart, pintLength);
        mblnSelectedByProgram = hasSelectedText();
    }
}

namespace {

void SetSpoken(TextField& pField, QString& pstrKept, const QString& pstrNew, QAccessible::Event pChange)
{
    if (pstrKept == pstrNew) {
        return;
    }
    pstrKept = pstrNew;
    if (pField.isVisible()) {
        QAccessibleEvent event(&pField, pChange);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace

void TextField::SetSpokenName(const QString& pstrName)
{
    SetSpoken(*this, mstrSpokenName, pstrName, QAccessible::NameChanged);
}

void TextField::SetSpokenDescription(const QString& pstrDescription)
{
    SetSpoken(*this, mstrSpokenDescription, pstrDescription, QAccessible::DescriptionChanged);
}

QRect TextField::CharacterRect(int pintOffset) const
{
    // The cursor's place less the text before it is where the text starts.
    const QFontMetrics metrics(font());
    const QString strText = text();
    const QRect cursor = cursorRect();
    const int intLeft = cursor.center().x() - metrics.horizontalAdvance(strText.left(cursorPosition())) +
                        metrics.horizontalAdvance(strText.left(pintOffset));
    return {intLeft, cursor.top(), metrics.horizontalAdvance(strText.mid(pintOffset, 1)), cursor.height()};
}

void TextField::focusInEvent(QFocusEvent* pEvent)
{
    // Qt tells a screen reader of the new focus once this handler is done; a
    // selection made before that is read first, and the box's name and value
    // are then never read (Orca 43). So QLineEdit selects nothing here, and
    // GotFocus, which selects, runs right after, before any key that follows.
    QFocusEvent plain(pEvent->type(), Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&plain);
    // Coming back to the window, or out of the text box's own context menu,
    // gives back a focus the box already had: not a new GotFocus.
    const Qt::FocusReason reason = pEvent->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (GotFocus && window()->focusWidget() == this) {
                GotFocus();
            }
        },
        Qt::QueuedConnection);
    // A click that brings the focus would put the cursor where it landed
    // right after this; the press handler puts the selection back.
    mblnSelectOnPress = reason == Qt::MouseFocusReason;
}

void TextField::mousePressEvent(QMouseEvent* pEvent)
{
    const bool blnSelect = mblnSelectOnPress;
    mblnSelectOnPress = false;
    if (!blnSelect) {
        QLineEdit::mousePressEvent(pEvent);
        return;
    }
    const int intStart = hasSelectedText() ? selectionStart() : cursorPosition();
    const int intLength = static_cast<int>(selectedText().length());
    const bool blnByProgram = mblnSelectedByProgram;
    QLineEdit::mousePressEvent(pEvent);
    if (intLength > 0) {
        setSelection(intStart, intLength);
        mblnSelectedByProgram = blnByProgram;
    } else {
        setCursorPosition(intStart);
    }
}

void TextField::keyPressEvent(QKeyEvent* pEvent)
{
    std::int16_t intKeyAscii = 0;
    if (KeyPress && KeyAsciiOf(*pEvent, intKeyAscii)) {
        KeyPress(intKeyAscii);
        if (intKeyAscii == 0) {
            pEvent->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(pEvent);
}
