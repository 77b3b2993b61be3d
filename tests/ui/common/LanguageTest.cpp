#include "ui/common/Language.h"

#include <QTranslator>
#include <gtest/gtest.h>

#include <map>
#include <string>

TEST(Language, TheLocaleChoosesEnglishForEnglishAndSpanishOtherwise)
{
    const struct {
        std::map<std::string, std::string> env;
        Language expected;
    } cases[] = {
        {{}, Language::Spanish},
        {{{"LANG", "en_US.UTF-8"}}, Language::English},
        {{{"LANG", "en"}}, Language::English},
        {{{"LANG", "en_GB.ISO-8859-1@euro"}}, Language::English},
        {{{"LANG", "es_ES.UTF-8"}}, Language::Spanish},
        {{{"LANG", "fr_FR.UTF-8"}}, Language::Spanish},
        {{{"LANG", "eng"}}, Language::Spanish},
        // The C locale keeps the source texts, whatever LANGUAGE asks.
        {{{"LANG", "C"}, {"LANGUAGE", "en"}}, Language::Spanish},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "en_US"}}, Language::Spanish},
        {{{"LANG", "POSIX"}}, Language::Spanish},
        {{{"LANGUAGE", "en"}}, Language::Spanish},
        // LC_ALL, then LC_MESSAGES, then LANG; an empty one counts as unset.
        {{{"LC_ALL", "en_US.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}, {"LANG", "es_ES.UTF-8"}}, Language::English},
        {{{"LC_ALL", "es_ES.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, Language::Spanish},
        {{{"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "es_ES.UTF-8"}}, Language::English},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "en_US.UTF-8"}}, Language::English},
        {{{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, Language::Spanish},
        // LANGUAGE's list comes before the locale; the first language the
        // game speaks wins, and one it does not speak gives way to the next.
        {{{"LANG", "es_ES.UTF-8"}, {"LANGUAGE", "en_GB:es"}}, Language::English},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "es"}}, Language::Spanish},
        {{{"LANG", "es_ES.UTF-8"}, {"LANGUAGE", "fr:de:en"}}, Language::English},
        {{{"LANG", "es_ES.UTF-8"}, {"LANGUAGE", "::en:"}}, Language::English},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "fr:de"}}, Language::Spanish},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", ""}}, Language::English},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", ":"}}, Language::English},
    };
    for (const auto& c : cases) {
        std::string strCase;
        for (const auto& [name, value] : c.env) {
            strCase += name + "=" + value + " ";
        }
        const Language language = MessagesLanguage([&c](const char* pstrName) -> const char* {
            const auto it = c.env.find(pstrName);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(language, c.expected) << strCase;
    }
}

TEST(Language, EnglishHasItsCatalogueBuiltInAndSpanishNeedsNone)
{
    QTranslator english;
    ASSERT_TRUE(LoadCatalogue(english, Language::English));
    EXPECT_EQ(TranslatedBy(english, "frmMain", "&Archivo"), "&File");
    // A text the catalogue does not hold stays as written.
    EXPECT_EQ(TranslatedBy(english, "frmMain", "¿Otra cosa?"), "¿Otra cosa?");
    QTranslator spanish;
    EXPECT_FALSE(LoadCatalogue(spanish, Language::Spanish));
    EXPECT_EQ(TranslatedBy(spanish, "frmMain", "&Archivo"), "&Archivo");
}
