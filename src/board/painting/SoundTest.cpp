/*
 * Parses a randomly picked melody into keys and hands out one pitch per call of
 * GetNextMusicKeyPitch. playCount is the position in the current melody; when it reaches the end,
 * another pick starts from 0.
 */
#include "board/painting/SoundTest.h"

#include <cmath>

#include "platform/engine/Random.h"

namespace sparvo {

namespace {

// Semitones above the octave's start of tones 1 to 7.
constexpr int kToneOffsets[] = {1, 3, 5, 6, 8, 10, 12};

// Characters add up in any order: "^5#" raises the octave by one, sets tone 5 and adds a semitone.
// Unknown characters are ignored.
MusicKey ReadPiece(std::string_view piece) {
    MusicKey key;
    for (char c : piece) {
        if (c >= '0' && c <= '9') key.tone = key.tone * 10 + (c - '0');
        if (c == '^' || c == '>') ++key.octave;
        if (c == '<') --key.octave;
        if (c == 's' || c == '#') key.accidentals = 1;
    }
    return key;
}

}  // namespace

void SoundTest::RandomMusiceKeyList() {
    playCount = 0;
    if (musicArr.empty()) {
        musicKeyList.clear();
        return;
    }
    const int pick = Random::Range(0, static_cast<int>(musicArr.size()));
    musicKeyList = GetMusicKeyList(musicArr[static_cast<size_t>(pick)]);
}

std::vector<MusicKey> SoundTest::GetMusicKeyList(std::string_view musicS) {
    std::vector<MusicKey> keys;
    size_t from = 0;
    while (from < musicS.size()) {
        const size_t end = std::min(musicS.find_first_of(" \n\r", from), musicS.size());
        // Separators in a row give an empty piece, which is skipped.
        if (end > from) keys.push_back(ReadPiece(musicS.substr(from, end - from)));
        from = end + 1;
    }
    return keys;
}

float SoundTest::GetNextMusicKeyPitch() {
    if (playCount >= static_cast<int>(musicKeyList.size())) RandomMusiceKeyList();
    if (musicKeyList.empty()) return 1;  // no melody at all: the clip as it is
    return GetMusicKeyPitch(musicKeyList[static_cast<size_t>(playCount++)]);
}

float SoundTest::GetMusicKeyPitch(const MusicKey& musicKey) const {
    // A tone outside 1 to 7 ignores the octave and, without an accidental, gives 0.5. For "^5#"
    // the exponent is 12 + 8 + 1 = 21, so the pitch is about 1.68.
    const bool tone = musicKey.tone >= 1 && musicKey.tone <= 7;
    const int n = tone ? 12 * musicKey.octave + kToneOffsets[musicKey.tone - 1] : 0;
    return std::pow(scale, static_cast<float>(musicKey.accidentals + n)) * 0.5f;
}

}  // namespace sparvo
