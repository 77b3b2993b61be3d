#pragma once

#include "core/ConfigStore.h"
#include "core/Game.h"

#include <QString>

#include <cstdint>

class QWidget;

// What the dialogs need of the window that opens them; the main window
// provides it, so the dialogs never reach into it.
class DialogOwner {
  public:
    virtual ~DialogOwner() = default;
    // The window the dialogs open over.
    virtual QWidget& OwnerWindow() = 0;
    virtual ConfigStore& Store() = 0;
    virtual const Game& game() const = 0;
    // Builds a new board of the given size.
    virtual void MakeBoard(std::int16_t pintRows, std::int16_t pintCols, std::int16_t pintMines) = 0;
};
