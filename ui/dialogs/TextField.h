#pragma once

#include "core/Rutinas.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <cstdint>
#include <functional>

// The character code a key press types, as the text boxes' KeyPress sees it:
// 8 for Backspace, 13 for Enter, the control code for Ctrl with a letter,
// otherwise the first character of the typed text. Returns false for keys that
// type nothing (arrows, Home, Delete, Tab, Esc, modifiers alone...).
bool KeyAsciiOf(const QKeyEvent& pEvent, std::int16_t& pintKeyAscii);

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

    // Whether the selection is the one SetSelLength made, untouched since.
    bool SelectedByProgram() const { return mblnSelectedByProgram; }
    // Where the character at pintOffset is drawn, in the box's coordinates.
    QRect CharacterRect(int pintOffset) const;

    // What a screen reader names the box by and describes it with, when set.
    // Not the widget's accessible name and description: Qt tells a screen
    // reader each setting of those as a change, and Orca 48, reading the
    // changes made while a dialog was being filled only once it had opened,
    // read the focused field again, without its range. A change is told only
    // once the box is shown.
    void SetSpokenName(const QString& pstrName);
    void SetSpokenDescription(const QString& pstrDescription);
    const QString& SpokenName() const { return mstrSpokenName; }
    const QString& SpokenDescription() const { return mstrSpokenDescription; }

  protected:
    void focusInEvent(QFocusEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

  private:
    bool mblnSelectOnPress = false;
    bool mblnSelectedByProgram = false;
    QString mstrSpokenName;
    QString mstrSpokenDescription;
};
