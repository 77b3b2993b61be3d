#pragma once

#include "ui/common/Language.h"

#include <QString>

#include <functional>

class QTranslator;

// The desktop services the windows rest on, in one place, with seams that
// tests script: message boxes, the beep and opening a link never reach the
// desktop while a test holds them.

// Message box styles and answers, numbered as the game's messages expect.
inline constexpr int vbCritical = 16;      // OK, critical icon
inline constexpr int vbYesNoQuestion = 36; // Yes and No, question icon, Yes the default
inline constexpr int vbOK = 1;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

// Once at start-up, before any window: the desktop's style, and Qt's own
// texts and numbers in the player's language.
void InitCommonControls(Language pLanguage);
// Loads Qt's own texts in pLanguage into pTranslator; false when there are
// none to load (English, Qt's source, or Qt's translations missing).
bool LoadQtTexts(QTranslator& pTranslator, Language pLanguage);

// A modal message box; returns vbOK, vbYes or vbNo.
int MsgBox(const QString& pstrText, int pintStyle, const QString& pstrTitle);

// The desktop's standard beep.
void Beep();

// Sends a Tab key press to the focused element of the active window, so the
// focus moves on as if the player had pressed Tab.
void SendTabKey();

// Hands a "mailto:" address (with at most a subject and a body) or an http(s)
// page to the desktop's mail program
// or browser; anything else is refused. Returns whether it was handed over.
bool ShellExecute(const QString& pstrTarget);

// Test seams. Each replaces the desktop's service until it is set back to
// nullptr; the message box one gets text, style and title and returns the answer.
struct ToolkitSeams {
    std::function<int(const QString& text, int style, const QString& title)> MsgBox;
    std::function<void()> Beep;
    std::function<void(const QString& target)> OpenLink;
};
ToolkitSeams& Seams();
