#pragma once

#include <cstdint>
#include <string>

namespace sparvo {

// The sequin looks; the last letter of each name is the look's short id (A to V).
enum class SequinMatAB : int32_t {
    SequinA = 0,
    SequinB,
    MaoDingC,
    StarD,
    BoxE,
    NiuKouF,
    HeartG,
    SakuraH,
    CircleHoleI,
    ButterflyJ,
    PearlK,
    FlowerL,
    SparvoM,
    SparvoN,
    SparvoO,
    SparvoP,
    SparvoQ,
    DartsR,
    MetalFlowerS,
    CatHeadT,
    SparvoU,
    DogPawV,
};

inline constexpr int kSequinMatCount = 22;

inline bool IsSequinMat(int value) {
    return value >= 0 && value < kSequinMatCount;
}

// The look's name as written ("StarD"); empty for a number that names no look.
inline std::string SequinMatName(int value) {
    static constexpr const char* kNames[kSequinMatCount] = {
        "SequinA",      "SequinB",  "MaoDingC",    "StarD",      "BoxE",    "NiuKouF",
        "HeartG",       "SakuraH",  "CircleHoleI", "ButterflyJ", "PearlK",  "FlowerL",
        "SparvoM",      "SparvoN",  "SparvoO",     "SparvoP",    "SparvoQ", "DartsR",
        "MetalFlowerS", "CatHeadT", "SparvoU",     "DogPawV"};
    return IsSequinMat(value) ? kNames[value] : "";
}

// The look's short id in lower case ("b" for SequinB), as the analytics report it.
inline std::string SequinMatLetter(SequinMatAB mat) {
    return std::string(1, static_cast<char>('a' + static_cast<int>(mat)));
}

}  // namespace sparvo
