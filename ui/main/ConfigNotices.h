#pragma once

#include "config/IniConfigStore.h"

#include <QString>

// What the settings store has to tell the player, worded: one line for
// stderr, in the player's language, with the file's path in it.
QString ConfigNoticeText(const IniNotice& pNotice);

// Prints it on stderr, as the store's Say.
void SayConfigNotice(const IniNotice& pNotice);
