#pragma once

#include <QFont>
#include <QWidget>

#include <functional>

class Game;

// The board: paints every square from the game's cells, face, number and
// cover from bottom to top, and reports presses on covers.
class BoardView final : public QWidget {
  public:
    explicit BoardView(const Game& pGame, QWidget* pParent = nullptr);

    // Called with the square (1..N) and the button: 1 left, 2 right, 4 middle.
    std::function<void(int Index, int Button)> CoverPressed;

    // Takes the size of a board of that many rows and columns.
    void SetBoardSize(int pintRows, int pintCols);
    // The square under a point of the view, or 0 between or outside squares.
    int SquareAt(QPoint pPoint) const;
    // Where square Index lies in the view, in pixels.
    QRect SquareRect(int Index) const;
    QRectF NumberRect(int Index) const;

  protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;

  private:
    const Game& mGame;
    QFont mNumberFont;
    int mintRows = 0;
    int mintCols = 0;
};
