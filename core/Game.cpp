#include "core/Game.h"

#include "core/BestTimes.h"
#include "core/Globals.h"
#include "core/Levels.h"
#include "core/Rutinas.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr int kSecondsPerHour = 3600;

// Neighbour directions in clockwise order, starting above.
enum Direction : std::uint8_t { N, NE, E, SE, S, SW, W, NW };

struct NeighbourRun {
    std::array<Direction, 8> Directions;
    int Length;
};

// Which neighbours the fill visits, by row class (first, last, middle) and
// column class (first, last, middle): each an unbroken clockwise run that
// starts just after the missing neighbours.
constexpr NeighbourRun kFillOrder[3][3] = {
    {{{E, SE, S}, 3}, {{S, SW, W}, 3}, {{E, SE, S, SW, W}, 5}},
    {{{N, NE, E}, 3}, {{W, NW, N}, 3}, {{W, NW, N, NE, E}, 5}},
    {{{N, NE, E, SE, S}, 5}, {{S, SW, W, NW, N}, 5}, {{N, NE, E, SE, S, SW, W, NW}, 8}},
};

constexpr int kRowStep[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
constexpr int kColStep[8] = {0, 1, 1, 1, 0, -1, -1, -1};

std::string TwoDigits(int pintValue)
{
    std::string strText = std::to_string(pintValue);
    return strText.size() < 2 ? "0" + strText : strText;
}

// A countdown text that reads as minutes and seconds: two digits, a colon,
// two digits with seconds below 60. Minutes may be 60 or more.
bool ReadCountdown(const std::string& pstrText, int& pintSeconds)
{
    const auto IsDigit = [](char ch) { return ch >= '0' && ch <= '9'; };
    if (pstrText.size() != 5 || pstrText[2] != ':' || !IsDigit(pstrText[0]) || !IsDigit(pstrText[1]) ||
        !IsDigit(pstrText[3]) || !IsDigit(pstrText[4])) {
        return false;
    }
    const int intMinutes = (pstrText[0] - '0') * 10 + (pstrText[1] - '0');
    const int intSeconds = (pstrText[3] - '0') * 10 + (pstrText[4] - '0');
    if (intSeconds > 59) {
        return false;
    }
    pintSeconds = intMinutes * 60 + intSeconds;
    return true;
}

std::string FormatCountdown(int pintSeconds)
{
    return TwoDigits(pintSeconds / 60) + ":" + TwoDigits(pintSeconds % 60);
}

} // namespace

Game::Game(GameHost& pHost, const Clock& pClock, SquareDrawer pDraw)
    : mHost(pHost), mClock(pClock), mDraw(std::move(pDraw)), mCells(1)
{
    if (!mDraw) {
        mDraw = [this](std::int32_t A, std::int32_t B) { return RandomBetween(mClock, A, B); };
    }
    mlblTime.Caption = "00:00";
    mlblMines.Caption = "999";
    mlblMines.Visible = false;
}

void Game::MakeBoard(std::int16_t pintRows, std::int16_t pintCols, std::int16_t pintMines)
{
    // The previous board goes; element 0 is the template and stays.
    mCells.resize(1);

    // A new board stops a blink left over from the last game and gives both
    // indicators their normal colour, so red never carries into it.
    RestoreIndicators();

    // The clock's start text, which runs its change rule.
    SetTimeCaption(gblnCounterClock ? CountdownStartText() : "00:00");

    // The clock takes the counter's colour, unless its start text has just
    // made it red for a countdown that starts in its last ten seconds.
    if (!mblnTiltEnabled) {
        mlblTime.ForeColor = mlblMines.ForeColor;
    }

    // No clock runs and no game is under way until the first press.
    StopTimer();
    mblnPlaying_ = false;
    mblnGameOver_ = false;
    mblnGameWon_ = false;

    // The size of the board last built, whatever its level.
    gintBoardRows = pintRows;
    gintBoardCols = pintCols;
    gintBoardMines = pintMines;

    // Every square starts covered, unmarked and without a mine.
    const int intCols = pintCols;
    const int intSquares = pintRows >= 1 && intCols >= 1 ? pintRows * intCols : 0;
    mCells.assign(static_cast<std::size_t>(intSquares) + 1, BoardCell{});

    // Mines, drawn until enough distinct squares hold one. Never more than
    // there are squares, or the drawing could not end.
    const int intMines = std::clamp(static_cast<int>(pintMines), 0, intSquares);
    for (int intPlaced = 0; intPlaced < intMines;) {
        BoardCell& cell = mCells[static_cast<std::size_t>(mDraw(1, intSquares))];
        if (cell.Kind == "E") {
            cell.Kind = "M";
            cell.SquarePicture = imgSquaresTemplate;
            ++intPlaced;
        }
    }

    // Position codes: edge letter and row number.
    int intRow = 0;
    std::string strRow;
    for (int i = 1; i <= intSquares; ++i) {
        std::string& strPosition = mCells[static_cast<std::size_t>(i)].Position;
        char chEdge = '0';
        if ((i - 1) % intCols == 0) {
            ++intRow;
            strRow = TwoDigits(intRow);
            chEdge = '[';
        } else if (i % intCols == 0) {
            chEdge = ']';
        }
        strPosition.assign(1, chEdge);
        strPosition += strRow;
    }

    // Counts, each written to its number label, which runs its colour rule.
    // The mines are read once into a grid with a blank ring, so that every
    // square sees its eight neighbours and only those on the board count.
    const int intRows = pintRows;
    std::vector<std::uint8_t> bytMines(static_cast<std::size_t>((intRows + 2) * (intCols + 2)), 0);
    const auto RingIndex = [intCols](int r, int c) {
        return static_cast<std::size_t>((r + 1) * (intCols + 2) + c + 1);
    };
    for (int i = 1; i <= intSquares; ++i) {
        bytMines[RingIndex((i - 1) / intCols, (i - 1) % intCols)] =
            mCells[static_cast<std::size_t>(i)].HasMine() ? 1 : 0;
    }
    for (int i = 1; i <= intSquares; ++i) {
        if (mCells[static_cast<std::size_t>(i)].HasMine()) {
            SetNumberCaption(i, "-1");
            continue;
        }
        const std::size_t k = RingIndex((i - 1) / intCols, (i - 1) % intCols);
        const std::size_t w = static_cast<std::size_t>(intCols) + 2;
        const int intCount = bytMines[k - w - 1] + bytMines[k - w] + bytMines[k - w + 1] + bytMines[k - 1] +
                             bytMines[k + 1] + bytMines[k + w - 1] + bytMines[k + w] + bytMines[k + w + 1];
        SetNumberCaption(i, intCount == 0 ? std::string() : std::string(1, static_cast<char>('0' + intCount)));
    }

    // The window takes the board's size.
    mHost.LayoutBoard();

    // The counter, which runs its change rule, and its icon.
    SetMinesCaption(FormatCount(pintMines));
    mlblMines.Visible = true;
    mblnMineIconVisible = true;

    // The whole board is painted at once, only now that it is complete.
    mHost.Redraw();
}

void Game::imgCover_MouseDown(int Index, MouseButton Button)
{
    // Only a covered square of this board can be pressed, and a won board
    // takes no more presses until the next one is built.
    if (Index < 1 || Index > SquareCount() || !Cell(Index).Covered || mblnGameWon_) {
        return;
    }
    BoardCell& cell = mCells[static_cast<std::size_t>(Index)];

    if (Button == MouseButton::Right) {
        const double dblMark = ParseNumber(cell.Mark);
        if (dblMark == -1) {
            cell.Mark = "0";
            cell.CoverPicture = imgPics[0];
            if (cell.Kind == "E") {
                cell.SquarePicture = imgPics[3];
            }
            AddToMinesCounter(-1);
        } else if (dblMark == 0) {
            cell.Mark = "1";
            cell.CoverPicture = imgPics[1];
            if (cell.Kind == "E") {
                cell.SquarePicture = imgPics[2];
            }
            AddToMinesCounter(+1);
        } else {
            cell.Mark = "-1";
            cell.CoverPicture = imgCoverTemplate;
            if (cell.Kind == "E") {
                cell.SquarePicture = imgPics[2];
            }
        }
        mHost.Redraw();
        return;
    }

    // The clock starts before the mark test: pressing a marked square starts it too.
    if (!mblnTimerEnabled) {
        mdtmStartTime_ = mClock.Seconds();
        StartTimer();
        mblnPlaying_ = true;
    }
    if (ParseNumber(cell.Mark) >= 0) {
        mHost.Redraw();
        return;
    }
    const double dblCount = ReadLeadingNumber(cell.Count);
    if (dblCount == -1) {
        LoseGame();
    } else if (dblCount == 0) {
        OpenNeighbours(Index);
    }
    mCells[static_cast<std::size_t>(Index)].Covered = false;
    CheckWin();
    mHost.Redraw();
}

void Game::OpenNeighbours(int Index)
{
    const std::string& strPosition = Cell(Index).Position;
    const double dblRow = ReadLeadingNumber(RightChars(strPosition, 2));
    const int intRowClass = dblRow == 1 ? 0 : (dblRow == gintBoardRows ? 1 : 2);
    const char chEdge = strPosition.empty() ? '0' : strPosition[0];
    const int intColClass = chEdge == '[' ? 0 : (chEdge == ']' ? 1 : 2);

    // On a board of one row or one column the classes name squares that are
    // not neighbours; only those that lie on the board are visited.
    const int intCols = gintBoardCols;
    const int intRow = (Index - 1) / intCols;
    const int intCol = (Index - 1) % intCols;
    const NeighbourRun& run = kFillOrder[intRowClass][intColClass];
    for (int k = 0; k < run.Length; ++k) {
        const Direction d = run.Directions[static_cast<std::size_t>(k)];
        const int r = intRow + kRowStep[d];
        const int c = intCol + kColStep[d];
        if (r >= 0 && r < gintBoardRows && c >= 0 && c < intCols) {
            OpenSquare(r * intCols + c + 1);
        }
    }
}

void Game::OpenSquare(int Index)
{
    BoardCell& cell = mCells[static_cast<std::size_t>(Index)];
    if (!cell.Covered) {
        return;
    }
    if (cell.Count.empty()) {
        // Uncovered before the fill goes on, so it never enters a square twice.
        cell.Covered = false;
        OpenNeighbours(Index);
    } else if (cell.Count != "-1") {
        cell.Covered = false;
    }
}

void Game::LoseGame()
{
    // A board already won stays won. Switching the countdown on after a win,
    // with a best time of 00:00, sets the clock to 00:00 and would land here.
    if (mblnGameWon_) {
        return;
    }
    mblnPlaying_ = false;
    mblnGameOver_ = true;
    for (std::size_t i = 1; i < mCells.size(); ++i) {
        mCells[i].Covered = false;
    }
    StopTimer();
    RestoreIndicators();
}

void Game::CheckWin()
{
    if (mblnGameOver_) {
        return;
    }
    for (std::size_t i = 1; i < mCells.size(); ++i) {
        if (mCells[i].Covered && ReadLeadingNumber(mCells[i].Count) > 0) {
            return;
        }
    }
    StopTimer();
    mblnPlaying_ = false;
    mblnGameWon_ = true;
    RestoreIndicators();
    if (gblnCounterClock) {
        // The tag otherwise only follows the ticks; a win between two of them
        // must record its own time, never the previous game's.
        mlblTime.Tag = FormatMinutesSeconds(ElapsedSeconds());
    }

    if (FixedLevel(gintBoard) == nullptr) {
        return; // custom boards have no best time
    }
    // The clock wraps after an hour, so a longer game would record a short time.
    if (ElapsedSeconds() >= kSecondsPerHour) {
        return;
    }
    if (IsFasterTime(RecordTimeText(), gstrBestTimes[static_cast<std::size_t>(gintBoard)])) {
        mHost.Redraw();
        mHost.ShowNewBestTime();
    }
}

std::string Game::RecordTimeText() const
{
    return gblnCounterClock ? mlblTime.Tag : mlblTime.Caption;
}

void Game::tmrTimer_Timer()
{
    if (!gblnCounterClock) {
        SetTimeCaption(FormatMinutesSeconds(ElapsedSeconds()));
    } else {
        int intSeconds = kSecondsPerHour;
        if (!ReadCountdown(mlblTime.Caption, intSeconds)) {
            intSeconds = kSecondsPerHour;
        }
        // Below 00:00 the clock runs on from 59:59.
        intSeconds = intSeconds == 0 ? kSecondsPerHour - 1 : intSeconds - 1;
        SetTimeCaption(FormatCountdown(intSeconds));
        mlblTime.Tag = FormatMinutesSeconds(ElapsedSeconds());
    }
    mHost.Redraw();
}

void Game::tmrTilt_Timer()
{
    mlblTime.Visible = !mlblTime.Visible;
    mHost.Redraw();
}

void Game::SwitchCounterClock(bool pblnOn)
{
    gblnCounterClock = pblnOn;
    if (pblnOn) {
        SetTimeCaption(CountdownStartText());
    } else {
        RestoreIndicators();
        SetTimeCaption("00:00");
    }
    mHost.Redraw();
}

std::string Game::CountdownStartText() const
{
    // Only the fixed levels have a best time to count down from; the others
    // count down from the time a level without a record holds.
    if (FixedLevel(gintBoard) == nullptr) {
        return kDefaultBestTime.Time;
    }
    const std::string& strBest = gstrBestTimes[static_cast<std::size_t>(gintBoard)];
    std::string strStart = LeftChars(strBest, 2) + ":" + RightChars(strBest, 2);
    int intSeconds = 0;
    return ReadCountdown(strStart, intSeconds) ? strStart : kDefaultBestTime.Time;
}

int Game::ElapsedSeconds() const
{
    return std::max(mClock.Seconds() - mdtmStartTime_, 0);
}

void Game::SetTimeCaption(const std::string& pstrCaption)
{
    mlblTime.Caption = pstrCaption;
    lblTime_Change();
}

void Game::SetMinesCaption(const std::string& pstrCaption)
{
    mlblMines.Caption = pstrCaption;
    lblMines_Change();
}

void Game::SetNumberCaption(int Index, const std::string& pstrCaption)
{
    mCells[static_cast<std::size_t>(Index)].Count = pstrCaption;
    lblNumbers_Change(Index);
}

void Game::lblTime_Change()
{
    if (!gblnCounterClock) {
        return;
    }
    if (mlblTime.Caption == "00:10") {
        mlblTime.ForeColor = kRed;
        if (!mblnTiltEnabled) {
            mblnTiltEnabled = true;
            mHost.EnableTilt(true);
        }
    }
    if (mlblTime.Caption == "00:00") {
        StopTilt();
        mlblTime.Visible = true;
        LoseGame();
    }
}

void Game::lblMines_Change()
{
    if (ParseNumber(mlblMines.Caption) < 0) {
        mlblMines.ForeColor = kRed;
    } else {
        mlblMines.ForeColor = mlblTime.ForeColor;
    }
}

void Game::lblNumbers_Change(int Index)
{
    BoardCell& cell = mCells[static_cast<std::size_t>(Index)];
    const std::string& strCount = cell.Count;
    if (strCount == "1") {
        cell.NumberColour = Colour::Rgb(0, 0, 255);
    } else if (strCount == "2") {
        cell.NumberColour = Colour::Rgb(0, 255, 0);
    } else if (strCount == "3") {
        cell.NumberColour = Colour::Rgb(255, 0, 0);
    } else if (strCount == "4") {
        cell.NumberColour = Colour::Rgb(0, 0, 128);
    } else if (strCount == "5") {
        cell.NumberColour = Colour::Rgb(128, 0, 0);
    }
}

void Game::AddToMinesCounter(long plngDelta)
{
    const auto lngCount = static_cast<long>(RoundHalfEven(ParseNumber(mlblMines.Caption)));
    SetMinesCaption(FormatCount(lngCount + plngDelta));
}

void Game::StartTimer()
{
    mblnTimerEnabled = true;
    mHost.EnableTimer(true);
}

void Game::StopTimer()
{
    if (mblnTimerEnabled) {
        mblnTimerEnabled = false;
        mHost.EnableTimer(false);
    }
}

void Game::StopTilt()
{
    if (mblnTiltEnabled) {
        mblnTiltEnabled = false;
        mHost.EnableTilt(false);
    }
}

void Game::RestoreIndicators()
{
    StopTilt();
    mlblTime.Visible = true;
    mlblTime.ForeColor = Colour::WindowText();
    mlblMines.ForeColor = Colour::WindowText();
}
