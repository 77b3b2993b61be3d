#include "ui/dialogs/ButtonRow.h"

#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

void FitButtonRow(std::initializer_list<QPushButton*> pRow)
{
    const std::span<QPushButton* const> row(pRow.begin(), pRow.size());
    if (row.empty()) {
        return;
    }
    QWidget& window = *row.front()->parentWidget();
    const int intMargin = window.width() - (row.back()->x() + row.back()->width());
    const int intBottomMargin = window.height() - (row.back()->y() + row.back()->height());
    // One height for the whole row, so that its buttons still line up.
    int intHeight = 0;
    // Each button's width, and the designed gap on its left (none for the first).
    std::vector<int> widths;
    std::vector<int> gaps(row.size(), 0);
    int intRowWidth = 0;
    for (std::size_t k = 0; k < row.size(); ++k) {
        // The size hint is the style's size for the text in the button's
        // font, so any desktop's margins and minimum widths count.
        widths.push_back(std::max(row[k]->width(), row[k]->sizeHint().width()));
        intHeight = std::max(intHeight, std::max(row[k]->height(), row[k]->sizeHint().height()));
        if (k > 0) {
            gaps[k] = row[k]->x() - (row[k - 1]->x() + row[k - 1]->width());
        }
        intRowWidth += gaps[k] + widths[k];
    }
    const int intTop = row.back()->y();
    const QSize needed(std::max(window.width(), intRowWidth + 2 * intMargin),
                       std::max(window.height(), intTop + intHeight + intBottomMargin));
    if (needed != window.size()) {
        window.setFixedSize(needed);
    }
    int intRight = window.width() - intMargin;
    for (std::size_t k = row.size(); k-- > 0;) {
        row[k]->setGeometry(intRight - widths[k], intTop, widths[k], intHeight);
        intRight -= widths[k] + gaps[k];
    }
}
