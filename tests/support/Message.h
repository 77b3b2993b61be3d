#pragma once

#include <QString>

// A message box the windows asked for, as the toolkit's seam saw it.
struct Message {
    QString text;
    int style;
    QString title;
};
