#include "ui/dialogs/ButtonRow.h"

#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <vector>

void FitButtonRow(std::initializer_list<QPushButton*> pRow)
{
    const std::vector<QPushButton*> row(pRow);
    if (row.empty()) {
        return;
    }
    QWidget& window = *row.front()->parentWidget();
    const int intMargin = window.width() - (row.back()->x() + row.back()->width());
    // Each button's width, and the designed gap on its left (none for the first).
    std::vector<int> widths;
    std::vector<int> gaps(row.size(), 0);
    int intRowWidth = 0;
    for (std::size_t k = 0; k < row.size(); ++k) {
        // The size hint is the style's size for the text in the button's
        // font, so any desktop's margins and minimum widths count.
        widths.push_back(std::max(row[k]->width(), row[k]->sizeHint().width()));
        if (k > 0) {
            gaps[k] = row[k]->x() - (row[k - 1]->x() + row[k - 1]->width());
        }
        intRowWidth += gaps[k] + widths[k];
    }
    if (intRowWidth + 2 * intMargin > window.width()) {
        window.setFixedSize(intRowWidth + 2 * intMargin, window.height());
    }
    int intRight = window.width() - intMargin;
    for (std::size_t k = row.size(); k-- > 0;) {
        row[k]->setGeometry(intRight - widths[k], row[k]->y(), widths[k], row[k]->height());
        intRight -= widths[k] + gaps[k];
    }
}
