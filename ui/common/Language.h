#pragma once

#include <QString>

#include <functional>

class QTranslator;

// The languages the game speaks: Spanish, the source of every text, and
// English from its catalogue.
enum class Language { Spanish, English };

// The language of the player's messages, as gettext chooses it: the first
// of LC_ALL, LC_MESSAGES and LANG that is set names the locale; unless that
// is C or POSIX, LANGUAGE's list of languages comes first. English for
// English, Spanish for anything else, the C locale included.
Language MessagesLanguage(const std::function<const char*(const char*)>& pEnvironment);
// The same, from this process's environment.
Language MessagesLanguage();

// Loads the program's catalogue of pLanguage, built into it, into
// pCatalogue; Spanish needs none. False when there is none to load.
bool LoadCatalogue(QTranslator& pCatalogue, Language pLanguage);

// pstrSource in pCatalogue's language, in pstrContext; for the texts worded
// before the application exists, which QObject::tr cannot reach yet.
QString TranslatedBy(const QTranslator& pCatalogue, const char* pstrContext, const char* pstrSource);
