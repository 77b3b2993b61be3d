#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// A text the player reads, written in Spanish; the windows show it in the
// player's language, looked up in its context.
struct SourceText {
    const char* Context;
    const char* Text;
};

// Marks a text for the translation catalogue, which finds it by this name.
constexpr SourceText Translatable(const char* pContext, const char* pText)
{
    return {pContext, pText};
}

// A fixed level: its name with its access-key mark, as the level menu shows
// it, and its board.
struct Level {
    SourceText Name;
    std::int16_t Rows;
    std::int16_t Cols;
    std::int16_t Mines;
};

// The fixed levels, each with its best time. A level's number, as Config.ini
// stores it, is its place here; the custom level is kLevelCustom.
inline constexpr std::array<Level, 3> kLevels{{
    {Translatable("Level", "&Principiante"), 9, 9, 10},
    {Translatable("Level", "&Intermedio"), 16, 16, 40},
    {Translatable("Level", "&Experto"), 16, 30, 99},
}};

constexpr std::int16_t kLevelBeginner = 0;
constexpr std::int16_t kLevelIntermediate = 1;
constexpr std::int16_t kLevelExpert = 2;
// Any board size, chosen in the custom board dialog; it keeps no best time.
constexpr std::int16_t kLevelCustom = 4;

// The fixed level numbered pintLevel, or none (the custom level, or a number
// that names no level).
constexpr const Level* FixedLevel(int pintLevel)
{
    return pintLevel >= 0 && static_cast<std::size_t>(pintLevel) < kLevels.size()
               ? &kLevels[static_cast<std::size_t>(pintLevel)]
               : nullptr;
}
