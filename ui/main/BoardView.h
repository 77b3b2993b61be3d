#pragma once

#include "core/BoardCell.h"

#include <QFont>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class Game;
class QPainter;
class QScrollArea;

// The board: paints every square from the game's cells, face, number and
// cover from bottom to top, and reports presses on covers. It also carries
// the keyboard cursor, a square that the arrows move and that Space, Enter
// and M press as the mouse buttons would.
class BoardView final : public QWidget {
  public:
    explicit BoardView(const Game& pGame, QWidget* pParent = nullptr);

    // Called with the square (1..N) and the button pressed on its cover.
    std::function<void(int Index, MouseButton Button)> CoverPressed;
    // What changed since the squares were last painted: which squares (x
    // columns, y rows, from 0), how many of them lost their cover, and
    // whether a press made the change (otherwise the clock did).
    struct SquaresChange {
        QRect Cells;
        int Uncovered = 0;
        bool Pressed = false;
    };
    // What a screen reader is told: the cursor moved (or the board took the
    // focus), squares changed, a new board replaced every square.
    std::function<void()> CursorMoved;
    std::function<void(const SquaresChange& Change)> SquaresChanged;
    std::function<void()> BoardReplaced;
    // A key that changed nothing: an arrow, Home or End against the edge, or a
    // press the square or the game's end did not take.
    enum class NoEffect { Edge, Press };
    std::function<void(NoEffect What)> KeyHadNoEffect;

    // Makes pArea the view's scroll area, which then keeps the keyboard
    // cursor's square in sight.
    void PutInScrollArea(QScrollArea& pArea);

    // Takes the size of a board of that many rows and columns, with squares
    // pintSide pixels square (32 as designed), 2 px apart, and paints it
    // whole if its size changed.
    void SetBoardSize(int pintRows, int pintCols, int pintSide = 32);
    // Repaints the squares whose look changed since they were last painted.
    void Refresh();
    // The square under a point of the view, or 0 between or outside squares.
    int SquareAt(QPoint pPoint) const;
    // Where square Index lies in the view, in pixels.
    QRect SquareRect(int Index) const;
    QRectF NumberRect(int Index) const;
    int Rows() const { return mintRows; }
    int Cols() const { return mintCols; }
    int Side() const { return mintSide; }

    // The cursor's square (1..N), or 0 while there is no board.
    int CursorIndex() const;
    // Puts the cursor on square Index (1..N).
    void MoveCursor(int Index);
    // A press of a mouse button on square Index, from wherever it comes: the
    // cursor goes there, and a covered square reports the press.
    void PressSquare(int Index, MouseButton Button);

    const Game& game() const { return mGame; }

    // While a window the player chose is about to open, the board says
    // nothing of taking the focus back from the closing menu: that window
    // gives the focus back when it closes, and the square is told then.
    void SetWindowComing(bool pblnComing) { mblnWindowComing = pblnComing; }

  protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void focusInEvent(QFocusEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;

  private:
    // What a square showed when it was last asked to paint.
    struct Look {
        bool Covered = true;
        Picture CoverPicture = Picture::Cover;
        Picture SquarePicture = Picture::Square;
        std::string Number; // empty when no number shows
        Colour NumberColour;
        friend bool operator==(const Look&, const Look&) = default;
    };
    Look LookOf(int Index) const;
    int Pitch() const { return mintSide + 2; }

    // Whether the cursor moved.
    bool MoveCursorTo(int pintRow, int pintCol);
    void ShowCursorRing(bool pblnShown);
    bool CursorShown() const;
    void DrawCursor(QPainter& pPainter) const;
    void TellCursorMoved() const;

    const Game& mGame;
    QScrollArea* mScrollArea = nullptr; // it owns the view, so it outlives it
    QFont mNumberFont;
    int mintRows = 0;
    int mintCols = 0;
    int mintSide = 32;
    std::vector<Look> mLooks; // by square, 0 unused
    // Row and column from 0; kept across boards, brought into the new size.
    int mintCursorRow = 0;
    int mintCursorCol = 0;
    bool mblnPressing = false; // while a press runs through the rules
    bool mblnChanged = false;  // a square changed since the last key
    // The cursor's rings show once the keyboard plays, and go with the mouse.
    bool mblnRingShown = false;
    bool mblnWindowComing = false;
};
