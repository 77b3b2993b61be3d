#pragma once

#include "core/BestTimes.h"
#include "core/Levels.h"

#include <QCoreApplication>
#include <QString>

// A text of the core, in the player's language.
inline QString Translated(const SourceText& pText)
{
    return QCoreApplication::translate(pText.Context, pText.Text);
}

// A level's name as a title, without its access-key mark: "Intermedio".
inline QString LevelTitle(const Level& pLevel)
{
    return QString::fromStdString(WithoutAccessKeys(Translated(pLevel.Name).toStdString()));
}
