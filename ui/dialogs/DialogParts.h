#pragma once

#include "core/Rutinas.h"
#include "ui/common/FrameWatch.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <cstdint>
#include <functional>

// Pieces the four dialogs share: their frame, their keys and place, their
// fonts, their buttons, text boxes and clickable labels.

// A fixed dialog frame with a close box only, the client area's size in
// pixels, and the window icon from the picture set (name without ".png").
void SetUpDialogFrame(QDialog& pDialog, int pintWidth, int pintHeight, const QString& pstrIconName);

// Where a dialog opens, its frame centred on the window it opens over or on
// the screen, and always inside the screen's available area.
enum class DialogPlace { CentredOnOwner, CentredOnScreen };

// A dialog with its designed keys: Esc presses its cancel button, and Enter
// presses its default button, if it has one, wherever the focus is (a focused
// button answers Enter itself in any case).
class GameDialog : public QDialog {
  protected:
    explicit GameDialog(QWidget& pOwner);

    // Called once the dialog's elements are in place.
    void SetKeysAndPlace(QPushButton* pCancel, QPushButton* pDefault, DialogPlace pPlace);

    bool event(QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;

  private:
    void Place();

    QPushButton* mCancel = nullptr;
    DialogPlace mPlace = DialogPlace::CentredOnOwner;
    FrameWatch mFrameWatch{*this, [this] { Place(); }};
};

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

// Limits a text box to pintCharacters whole characters (code points), as a
// maximum length does for characters that fit one UTF-16 unit: typing past
// it is refused, and a paste is cut to fit, never inside a character.
void LimitCharacters(QLineEdit& pBox, int pintCharacters);

// A text label that works as a link: it reports a click of the left button,
// and Tab reaches it, Enter or Space then counting as a click. Screen readers
// see it as a link with a press action.
class ClickLabel final : public QLabel {
  public:
    explicit ClickLabel(QWidget* pParent);

    std::function<void()> Click;

  protected:
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

  private:
    bool mblnPressed = false;
};
