#include "ui/dialogs/CharacterLimit.h"

#include <QValidator>

#include <algorithm>

namespace {

// Where the character that starts at UTF-16 index pintAt ends.
qsizetype NextCharacter(QStringView pText, qsizetype pintAt)
{
    const bool blnPair =
        pText[pintAt].isHighSurrogate() && pintAt + 1 < pText.size() && pText[pintAt + 1].isLowSurrogate();
    return pintAt + (blnPair ? 2 : 1);
}

// The UTF-16 length of the first pintCount characters of pText.
qsizetype UnitsOf(QStringView pText, qsizetype pintCount)
{
    qsizetype intUnits = 0;
    for (; pintCount > 0 && intUnits < pText.size(); --pintCount) {
        intUnits = NextCharacter(pText, intUnits);
    }
    return intUnits;
}

qsizetype CharactersOf(QStringView pText)
{
    qsizetype intCount = 0;
    for (qsizetype intUnits = 0; intUnits < pText.size(); ++intCount) {
        intUnits = NextCharacter(pText, intUnits);
    }
    return intCount;
}

// Qt's maximum length counts UTF-16 units and so can cut an emoji in two.
class CharacterLimit final : public QValidator {
  public:
    CharacterLimit(int pintCharacters, QObject* pParent) : QValidator(pParent), mintCharacters(pintCharacters) {}

    State validate(QString& pstrInput, int& pintPos) const override
    {
        const qsizetype intExcess = CharactersOf(pstrInput) - mintCharacters;
        if (intExcess <= 0) {
            return Acceptable;
        }
        // What was just typed or pasted ends at the cursor: its end goes.
        const qsizetype intCursor = CharactersOf(QStringView(pstrInput).left(pintPos));
        const qsizetype intFrom = std::max<qsizetype>(intCursor - intExcess, 0);
        const qsizetype intFromUnits = UnitsOf(pstrInput, intFrom);
        pstrInput.remove(intFromUnits, UnitsOf(pstrInput, intFrom + intExcess) - intFromUnits);
        pstrInput.truncate(UnitsOf(pstrInput, mintCharacters));
        pintPos = static_cast<int>(std::min(intFromUnits, pstrInput.size()));
        return Acceptable;
    }

  private:
    qsizetype mintCharacters;
};

} // namespace

void LimitCharacters(QLineEdit& pBox, int pintCharacters)
{
    pBox.setValidator(new CharacterLimit(pintCharacters, &pBox));
}
