#include "ui/dialogs/DialogParts.h"

#include "ui/common/Placement.h"
#include "ui/common/Twips.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QTimer>
#include <QValidator>

#include <algorithm>

void SetUpDialogFrame(QDialog& pDialog, int pintWidth, int pintHeight, const QString& pstrIconName)
{
    pDialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    pDialog.setFixedSize(pintWidth, pintHeight);
    pDialog.setSizeGripEnabled(false);
    QIcon icon;
    icon.addFile(QStringLiteral(":/assets/%1.png").arg(pstrIconName));
    icon.addFile(QStringLiteral(":/assets/%1@2x.png").arg(pstrIconName));
    pDialog.setWindowIcon(icon);
}

GameDialog::GameDialog(QWidget& pOwner) : QDialog(&pOwner) {}

void GameDialog::SetKeysAndPlace(QPushButton* pCancel, QPushButton* pDefault, DialogPlace pPlace)
{
    mCancel = pCancel;
    mPlace = pPlace;
    if (pDefault != nullptr) {
        pDefault->setDefault(true);
    }
    Place();
}

void GameDialog::Place()
{
    QWidget* owner = parentWidget();
    QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    // Placed before it is shown, so Qt does not place it itself (it puts a
    // dialog a whole title bar above its owner's centre); placed again once
    // the window manager's frame is known, frame included.
    const QRect area = screen->availableGeometry();
    const QRect target = mPlace == DialogPlace::CentredOnOwner && owner != nullptr ? owner->frameGeometry() : area;
    const QMargins frame = mFrameWatch.Take();
    MoveFrame(*this, PlaceCentred(target, size().grownBy(frame), area), frame);
}

bool GameDialog::event(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::Move || pEvent->type() == QEvent::Resize) {
        mFrameWatch.Notify();
    }
    return QDialog::event(pEvent);
}

void GameDialog::keyPressEvent(QKeyEvent* pEvent)
{
    if (mCancel != nullptr && pEvent->key() == Qt::Key_Escape && pEvent->modifiers() == Qt::NoModifier) {
        pEvent->accept();
        mCancel->click();
        return;
    }
    QDialog::keyPressEvent(pEvent);
}

void GameDialog::showEvent(QShowEvent* pEvent)
{
    QDialog::showEvent(pEvent);
    Place();
}

void PlaceAutoSizeLabel(QLabel& pLabel, int pintLeftTwips, int pintTopTwips)
{
    pLabel.adjustSize();
    pLabel.move(Twips(pintLeftTwips), Twips(pintTopTwips));
}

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

ActionButton::ActionButton(const QString& pstrCaption, QWidget* pParent) : QPushButton(pstrCaption, pParent)
{
    setAutoDefault(false);
    setDefault(false);
}

void ActionButton::keyPressEvent(QKeyEvent* pEvent)
{
    const bool blnEnter = pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter;
    if (blnEnter && (pEvent->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        pEvent->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(pEvent);
}

TextField::TextField(QWidget* pParent) : QLineEdit(pParent) {}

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
    }
}

void TextField::focusInEvent(QFocusEvent* pEvent)
{
    QLineEdit::focusInEvent(pEvent);
    // Coming back to the window, or out of the text box's own context menu,
    // gives back a focus the box already had: not a new GotFocus.
    const Qt::FocusReason reason = pEvent->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
        return;
    }
    if (GotFocus) {
        GotFocus();
    }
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
    QLineEdit::mousePressEvent(pEvent);
    if (intLength > 0) {
        setSelection(intStart, intLength);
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

namespace {

class LinkAccessible final : public QAccessibleWidget {
  public:
    explicit LinkAccessible(ClickLabel* pLabel) : QAccessibleWidget(pLabel, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return static_cast<QLabel*>(widget())->text();
        }
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return QStringList(pressAction()) + QAccessibleWidget::actionNames(); }
    void doAction(const QString& pstrName) override
    {
        auto* label = static_cast<ClickLabel*>(widget());
        if (pstrName == pressAction() && label->Click) {
            label->Click();
            return;
        }
        QAccessibleWidget::doAction(pstrName);
    }
};

QAccessibleInterface* LinkFactory(const QString& /*classname*/, QObject* pObject)
{
    if (auto* label = dynamic_cast<ClickLabel*>(pObject)) {
        return new LinkAccessible(label);
    }
    return nullptr;
}

} // namespace

ClickLabel::ClickLabel(QWidget* pParent) : QLabel(pParent)
{
    setFocusPolicy(Qt::TabFocus);
    static const bool blnInstalled = [] {
        QAccessible::installFactory(LinkFactory);
        return true;
    }();
    (void)blnInstalled;
}

void ClickLabel::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton) {
        mblnPressed = true;
        pEvent->accept();
        return;
    }
    QLabel::mousePressEvent(pEvent);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton && mblnPressed) {
        mblnPressed = false;
        pEvent->accept();
        // Like a button: releasing outside the label takes the click back.
        if (rect().contains(pEvent->position().toPoint()) && Click) {
            Click();
        }
        return;
    }
    QLabel::mouseReleaseEvent(pEvent);
}

void ClickLabel::keyPressEvent(QKeyEvent* pEvent)
{
    const int intKey = pEvent->key();
    const bool blnPress = intKey == Qt::Key_Return || intKey == Qt::Key_Enter || intKey == Qt::Key_Space;
    if (blnPress && (pEvent->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        pEvent->accept();
        if (Click) {
            Click();
        }
        return;
    }
    QLabel::keyPressEvent(pEvent);
}

void ClickLabel::paintEvent(QPaintEvent* pEvent)
{
    QLabel::paintEvent(pEvent);
    if (!hasFocus()) {
        return;
    }
    // A label draws no focus of its own; the style's focus frame shows where Enter goes.
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(QPalette::Window);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

namespace {

// Where the character that starts at UTF-16 index pintAt ends.
qsizetype NextCharacter(QStringView pText, qsizetype pintAt)
{
    const bool blnPair =
        pText[pintAt].isHighSurrogate() && pintAt + 1 < pText.size() && pText[pintAt + 1].isLowSurrogate();
    return pintAt + (blnPair ? 2 : 1);
}

// The UTF-16 length of the first pintCount characters of pText.
qsizetype UnitsOf(QStringView pText, qsizetype pintCount)
{
    qsizetype intUnits = 0;
    for (; pintCount > 0 && intUnits < pText.size(); --pintCount) {
        intUnits = NextCharacter(pText, intUnits);
    }
    return intUnits;
}

qsizetype CharactersOf(QStringView pText)
{
    qsizetype intCount = 0;
    for (qsizetype intUnits = 0; intUnits < pText.size(); ++intCount) {
        intUnits = NextCharacter(pText, intUnits);
    }
    return intCount;
}

// Qt's maximum length counts UTF-16 units and so can cut an emoji in two.
class CharacterLimit final : public QValidator {
  public:
    CharacterLimit(int pintCharacters, QObject* pParent) : QValidator(pParent), mintCharacters(pintCharacters) {}

    State validate(QString& pstrInput, int& pintPos) const override
    {
        const qsizetype intExcess = CharactersOf(pstrInput) - mintCharacters;
        if (intExcess <= 0) {
            return Acceptable;
        }
        // What was just typed or pasted ends at the cursor: its end goes.
        const qsizetype intCursor = CharactersOf(QStringView(pstrInput).left(pintPos));
        const qsizetype intFrom = std::max<qsizetype>(intCursor - intExcess, 0);
        const qsizetype intFromUnits = UnitsOf(pstrInput, intFrom);
        pstrInput.remove(intFromUnits, UnitsOf(pstrInput, intFrom + intExcess) - intFromUnits);
        pstrInput.truncate(UnitsOf(pstrInput, mintCharacters));
        pintPos = static_cast<int>(std::min(intFromUnits, pstrInput.size()));
        return Acceptable;
    }

  private:
    qsizetype mintCharacters;
};

} // namespace

void LimitCharacters(QLineEdit& pBox, int pintCharacters)
{
    pBox.setValidator(new CharacterLimit(pintCharacters, &pBox));
}
