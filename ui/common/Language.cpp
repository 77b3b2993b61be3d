#include "ui/common/Language.h"

#include <QTranslator>

#include <cstdlib>
#include <string_view>

namespace {

// "en_GB.UTF-8@euro" speaks English, and so does "en"; "eng" or "es" do not.
bool IsEnglish(std::string_view pstrLocale)
{
    return pstrLocale.substr(0, pstrLocale.find_first_of("_.@")) == "en";
}

bool IsSpanish(std::string_view pstrLocale)
{
    return pstrLocale.substr(0, pstrLocale.find_first_of("_.@")) == "es";
}

bool IsCLocale(std::string_view pstrLocale)
{
    return pstrLocale == "C" || pstrLocale == "POSIX" || pstrLocale.starts_with("C.");
}

} // namespace

Language MessagesLanguage(const std::function<const char*(const char*)>& pEnvironment)
{
    const auto Value = [&pEnvironment](const char* pstrName) {
        const char* strValue = pEnvironment(pstrName);
        return std::string_view(strValue != nullptr ? strValue : "");
    };
    std::string_view strLocale;
    for (const char* strName : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        strLocale = Value(strName);
        if (!strLocale.empty()) {
            break;
        }
    }
    if (strLocale.empty() || IsCLocale(strLocale)) {
        return Language::Spanish;
    }
    // LANGUAGE lists languages in the player's order; the first the game
    // speaks wins, and one it does not speak gives way to the next.
    std::string_view strList = Value("LANGUAGE");
    bool blnListed = false;
    while (!strList.empty()) {
        const std::size_t ulngColon = strList.find(':');
        const std::string_view strEntry = strList.substr(0, ulngColon);
        strList = ulngColon == std::string_view::npos ? std::string_view() : strList.substr(ulngColon + 1);
        if (strEntry.empty()) {
            continue;
        }
        blnListed = true;
        if (IsEnglish(strEntry)) {
            return Language::English;
        }
        if (IsSpanish(strEntry)) {
            return Language::Spanish;
        }
    }
    // A list of languages the game does not speak leaves its source texts,
    // as gettext does; with no list, the locale decides.
    if (blnListed) {
        return Language::Spanish;
    }
    return IsEnglish(strLocale) ? Language::English : Language::Spanish;
}

Language MessagesLanguage()
{
    return MessagesLanguage([](const char* pstrName) { return std::getenv(pstrName); });
}

bool LoadCatalogue(QTranslator& pCatalogue, Language pLanguage)
{
    switch (pLanguage) {
    case Language::English:
        return pCatalogue.load(QStringLiteral(":/i18n/trozanti_en.qm"));
    case Language::Spanish:
        break;
    }
    return false;
}

QString TranslatedBy(const QTranslator& pCatalogue, const char* pstrContext, const char* pstrSource)
{
    const QString strText = pCatalogue.translate(pstrContext, pstrSource);
    return strText.isEmpty() ? QString::fromUtf8(pstrSource) : strText;
}
