#include "core/Rutinas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

double ParseNumber(std::string_view pstrText)
{
    std::string strText;
    strText.reserve(pstrText.size());
    for (const char ch : pstrText) {
        if (ch == '.') {
            continue;
        }
        strText.push_back(ch == ',' ? '.' : ch);
    }
    return ReadLeadingNumber(strText);
}

namespace {

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// The power of ten of the first non-zero digit of a number made of digits,
// at most one ".", and an optional exponent "e", sign, digits.
long long DecimalMagnitude(std::string_view pstrNumber)
{
    const std::size_t posE = std::min(pstrNumber.find('e'), pstrNumber.size());
    const std::string_view strMantissa = pstrNumber.substr(0, posE);
    const std::size_t posPoint = std::min(strMantissa.find('.'), strMantissa.size());
    const std::size_t posFirst = strMantissa.find_first_not_of("0.");
    if (posFirst == std::string_view::npos) {
        return 0;
    }
    long long lngMagnitude = posFirst < posPoint ? static_cast<long long>(posPoint - posFirst) - 1
                                                 : -static_cast<long long>(posFirst - posPoint);
    // The exponent only has to be followed far enough to outweigh any mantissa.
    long long lngExponent = 0;
    const bool blnNegative = posE + 1 < pstrNumber.size() && pstrNumber[posE + 1] == '-';
    for (std::size_t i = posE + 1; i < pstrNumber.size(); ++i) {
        if (IsDigit(pstrNumber[i]) && lngExponent < 1'000'000'000'000LL) {
            lngExponent = lngExponent * 10 + (pstrNumber[i] - '0');
        }
    }
    lngMagnitude += blnNegative ? -lngExponent : lngExponent;
    return lngMagnitude;
}

} // namespace

double ReadLeadingNumber(std::string_view pstrText)
{
    // Collect the number's characters without its blanks, then let from_chars
    // convert them: it is exact and ignores the process locale, which Qt sets
    // to the user's (a Spanish locale would read "2.5" differently).
    std::string strNumber;
    std::size_t i = 0;
    const std::size_t n = pstrText.size();
    auto SkipBlanks = [&] {
        while (i < n && IsBlank(pstrText[i])) {
            ++i;
        }
    };
    SkipBlanks();
    bool blnNegative = false;
    if (i < n && (pstrText[i] == '+' || pstrText[i] == '-')) {
        blnNegative = pstrText[i] == '-';
        ++i;
    }
    bool blnDigits = false;
    bool blnPoint = false;
    for (; i < n; ++i) {
        const char ch = pstrText[i];
        if (IsBlank(ch)) {
            continue;
        }
        if (IsDigit(ch)) {
            blnDigits = true;
            strNumber.push_back(ch);
        } else if (ch == '.' && !blnPoint) {
            blnPoint = true;
            strNumber.push_back(ch);
        } else {
            break;
        }
    }
    if (!blnDigits) {
        return 0.0;
    }
    // An exponent counts only when digits follow it; "1e" is just 1.
    if (i < n && (pstrText[i] == 'e' || pstrText[i] == 'E')) {
        std::size_t j = i + 1;
        std::string strExponent = "e";
        while (j < n && IsBlank(pstrText[j])) {
            ++j;
        }
        if (j < n && (pstrText[j] == '+' || pstrText[j] == '-')) {
            strExponent.push_back(pstrText[j]);
            ++j;
        }
        bool blnExponentDigits = false;
        for (; j < n; ++j) {
            if (IsBlank(pstrText[j])) {
                continue;
            }
            if (!IsDigit(pstrText[j])) {
                break;
            }
            blnExponentDigits = true;
            strExponent.push_back(pstrText[j]);
        }
        if (blnExponentDigits) {
            strNumber += strExponent;
        }
    }
    if (strNumber.front() == '.') {
        strNumber.insert(strNumber.begin(), '0');
    }
    double dblValue = 0.0;
    const auto result = std::from_chars(strNumber.data(), strNumber.data() + strNumber.size(), dblValue);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone when it is out of range. The
        // exponent's sign alone cannot tell too small from too large
        // ("0.000…1" has none, "1000…0e-5" is huge): the power of ten of the
        // first significant digit can.
        dblValue = DecimalMagnitude(strNumber) < 0 ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return blnNegative ? -dblValue : dblValue;
}

double RoundHalfEven(double pdblValue)
{
    // nearbyint rounds in the current mode, which is round-to-nearest-even
    // unless someone changed it; do it by hand so it never depends on that.
    const double dblFloor = std::floor(pdblValue);
    const double dblDiff = pdblValue - dblFloor;
    if (dblDiff < 0.5) {
        return dblFloor;
    }
    if (dblDiff > 0.5) {
        return dblFloor + 1.0;
    }
    return std::fmod(dblFloor, 2.0) == 0.0 ? dblFloor : dblFloor + 1.0;
}

std::int16_t ToInteger(double pdblValue)
{
    if (!std::isfinite(pdblValue)) {
        return 0;
    }
    const double dblRounded = RoundHalfEven(pdblValue);
    if (dblRounded < std::numeric_limits<std::int16_t>::min() ||
        dblRounded > std::numeric_limits<std::int16_t>::max()) {
        return 0;
    }
    return static_cast<std::int16_t>(dblRounded);
}

std::int16_t FilterDigits(std::int16_t& pintKeyAscii, const std::function<void()>& Beep)
{
    constexpr std::u16string_view kAllowed = u"1234567890\b";
    if (kAllowed.find(static_cast<char16_t>(pintKeyAscii)) == std::u16string_view::npos) {
        pintKeyAscii = 0;
        if (Beep) {
            Beep();
        }
    }
    return pintKeyAscii;
}

void SelectAllText(SelectableText& pBox)
{
    pBox.SetSelStart(0);
    pBox.SetSelLength(pBox.TextLength());
}

std::string FormatCount(long plngValue)
{
    const bool blnNegative = plngValue < 0;
    const unsigned long ulngMagnitude =
        blnNegative ? 0UL - static_cast<unsigned long>(plngValue) : static_cast<unsigned long>(plngValue);
    std::string strDigits = std::to_string(ulngMagnitude);
    if (strDigits.size() < 3) {
        strDigits.insert(0, 3 - strDigits.size(), '0');
    }
    return blnNegative ? "-" + strDigits : strDigits;
}

std::string FormatMinutesSeconds(long plngSeconds)
{
    const long lngInHour = ((plngSeconds % 3600) + 3600) % 3600;
    const long lngMinutes = lngInHour / 60;
    const long lngSeconds = lngInHour % 60;
    std::string strText = "00:00";
    strText[0] = static_cast<char>('0' + lngMinutes / 10);
    strText[1] = static_cast<char>('0' + lngMinutes % 10);
    strText[3] = static_cast<char>('0' + lngSeconds / 10);
    strText[4] = static_cast<char>('0' + lngSeconds % 10);
    return strText;
}

namespace {

bool IsContinuationByte(char ch)
{
    return (static_cast<unsigned char>(ch) & 0xC0U) == 0x80U;
}

} // namespace

std::string LeftChars(std::string_view pstrText, std::size_t n)
{
    std::size_t i = 0;
    std::size_t intChars = 0;
    while (i < pstrText.size() && intChars < n) {
        ++i;
        while (i < pstrText.size() && IsContinuationByte(pstrText[i])) {
            ++i;
        }
        ++intChars;
    }
    return std::string(pstrText.substr(0, i));
}

std::string RightChars(std::string_view pstrText, std::size_t n)
{
    std::size_t i = pstrText.size();
    std::size_t intChars = 0;
    while (i > 0 && intChars < n) {
        --i;
        while (i > 0 && IsContinuationByte(pstrText[i])) {
            --i;
        }
        ++intChars;
    }
    return std::string(pstrText.substr(i));
}

namespace {

std::uint64_t gulngRandomState = 0x9E3779B97F4A7C15ULL;

// splitmix64: a good 64-bit mixer, enough for scattering mines.
std::uint64_t Mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27U)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31U);
}

} // namespace

std::int32_t RandomBetween(const Clock& pClock, std::int32_t A, std::int32_t B)
{
    gulngRandomState = Mix(gulngRandomState ^ pClock.SeedValue());
    // 24 random bits make every value of a float in [0, 1) with step 2^-24.
    const float sngR = static_cast<float>(gulngRandomState >> 40U) / 16777216.0F;
    const double dblValue =
        static_cast<double>(B) + static_cast<double>(sngR) * (static_cast<double>(A) - static_cast<double>(B));
    return static_cast<std::int32_t>(RoundHalfEven(dblValue));
}
