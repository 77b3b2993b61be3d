#pragma once

#include "core/Rutinas.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <cstdint>
#include <functional>

class QDialog;

// Pieces the four dialogs share: their frame, their fonts, their buttons,
// text boxes and clickable labels.

// The dialogs are laid out in twips, 15 to a pixel.
constexpr int Twips(int pintTwips)
{
    return (pintTwips + 7) / 15;
}

// The designed "Arial" at a point size; the desktop substitutes a
// metric-compatible face where Arial itself is missing.
QFont DesignFont(qreal pdblPointSize, bool pblnBold = false);

// A fixed dialog frame with a close box only, the client area's size in
// pixels, and the window icon from the picture set (name without ".png").
void SetUpDialogFrame(QDialog& pDialog, int pintWidth, int pintHeight, const QString& pstrIconName);

// A text label that takes its size from its text, at a designed place.
void PlaceAutoSizeLabel(QLabel& pLabel, int pintLeftTwips, int pintTopTwips);

// The character code a key press types, as the text boxes' KeyPress sees it:
// 8 for Backspace, 13 for Enter, the control code for Ctrl with a letter,
// otherwise the first character of the typed text. Returns false for keys that
// type nothing (arrows, Home, Delete, Tab, Esc, modifiers alone...).
bool KeyAsciiOf(const QKeyEvent& pEvent, std::int16_t& pintKeyAscii);

// A command button. Never the dialog's default unless asked, so Enter in a
// text box reaches no button, but Enter presses it while it has the focus.
class ActionButton final : public QPushButton {
  public:
    ActionButton(const QString& pstrCaption, QWidget* pParent);

  protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
};

// A text box with the program's GotFocus and KeyPress events.
class TextField final : public QLineEdit, public SelectableText {
  public:
    explicit TextField(QWidget* pParent);

    // Runs when the player (or the program) moves the focus here.
    std::function<void()> GotFocus;
    // Runs for every key that types a character; setting the code to 0
    // drops the key.
    std::function<void(std::int16_t& KeyAscii)> KeyPress;

    int TextLength() const override;
    void SetSelStart(int pintStart) override;
    void SetSelLength(int pintLength) override;

  protected:
    void focusInEvent(QFocusEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

  private:
    bool mblnSelectOnPress = false;
};

// A text or picture label that reports a click of the left button.
class ClickLabel final : public QLabel {
  public:
    explicit ClickLabel(QWidget* pParent);

    std::function<void()> Click;

  protected:
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;

  private:
    bool mblnPressed = false;
};
