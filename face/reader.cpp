/*
 * Builds one line from the text the last paint stored, then adds the weather, without rendering
 * the time again.
 */
#include "face/reader.h"

#include "face/lines.h"

namespace face {
namespace {

void AppendWord(std::wstring& text, const std::wstring& word) {
    if (word.empty()) return;
    if (!text.empty()) text += L' ';
    text += word;
}

}  // namespace

std::wstring ReaderText(const FaceState& state) {
    std::wstring text;
    std::wstring line;
    for (const wchar_t c : state.shownText) {
        if (c == L'\n') {
            AppendWord(text, line);
            line.clear();
        } else {
            line += c;
        }
    }
    AppendWord(text, line);
    // The paint stores its text before it strips "zz", so the marks are still in here.
    RemoveZz(text);
    if (state.weatherHeld && state.weatherFaceOn != 0) {
        AppendWord(text, state.temperature);
        AppendWord(text, state.weather);
    }
    return text;
}

}  // namespace face
