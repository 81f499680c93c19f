// What crosses between the tray program and the library's clocks in the
// shell: the WM_COPYDATA codes and the byte layouts of the records, and the
// protocol version (the messages: clock_messages.h; the names of files and
// window classes: product_names.h). Both deliverables include these
// headers, so they always agree; the library reports kProtocolVersion and
// the program uses none other.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/text_fit.h"

// Raised whenever what crosses here changes meaning (HookVersion): 3 when
// the messages of clock_messages.h came to be registered by name and the
// weather record lost its icon title, 4 when the place record came to give
// the room a child clock may take, from the bar's far end, 5 when the
// library came to give its clocks back and leave the shell by itself (no
// HookArm; the clock's first-paint notice).
constexpr int kProtocolVersion = 5;

// WM_COPYDATA codes (dwData). There is no code 2. A clock ignores a code it
// does not know, so a record added later reaches older libraries harmlessly.
constexpr ULONG_PTR CLOCKDATA_WEATHER = 0;
constexpr ULONG_PTR CLOCKDATA_SETTINGS = 1;
constexpr ULONG_PTR CLOCKDATA_FOLDER = 3;
constexpr ULONG_PTR CLOCKDATA_TEXTSIZE = 4;
constexpr ULONG_PTR CLOCKDATA_PLACE = 5;  // to a child clock only

// The clock text sizes the settings offer, in per cent of the standard size
// (12 px at 96 DPI, scaled with the taskbar's DPI): 小, 标准, 大.
constexpr int kTextSizeSmall = 85;
constexpr int kTextSizeStandard = 100;
constexpr int kTextSizeLarge = 120;
// What a clock accepts; a record outside it leaves the size as it was.
constexpr int kTextSizeLeast = 50;
constexpr int kTextSizeMost = 200;

// Why HookStart failed (lParam of ClockMessage::kHookFailed).
enum HookFailStage : int {
    kHookNoTaskbar = 1,
    kHookNoNotifyArea = 2,
    kHookNoClock = 3,
    kHookNoThread = 4,
    kHookInstallFailed = 5,
};

// Every text is UTF-16LE, NUL-terminated inside its slot; the sender zero-fills
// the record first. A weather record with both texts empty takes the weather
// face away.
struct ClockWeatherRecord {
    wchar_t temperature[20];  // today's temperature range ("23℃~12℃")
    wchar_t weather[50];      // today's weather, or now's with its temperature ("多云 18℃")
    wchar_t iconNumber[20];   // today's icon number as decimal text ("img1")
};

struct ClockSettingsRecord {
    wchar_t format[100];          // the clock format, backslash-n separating the lines
    std::int32_t switchPeriodMs;  // face-switch period
    std::int32_t direction;       // 1 = vertical, 2 = horizontal
    std::int32_t weatherFaceOn;   // 0 or 1
};

struct ClockFolderRecord {
    wchar_t folder[260];  // the tray program's folder, ending in a backslash
};

// Sent before every settings record. A clock that never gets one draws at
// the standard size.
struct ClockTextSizeRecord {
    std::int32_t percent;  // kTextSizeLeast..kTextSizeMost
};

// Where a child clock goes: the room the tray program found for it on its
// bar, across the bar's whole thickness, counted from the bar's far end (its
// right end, or its bottom end when vertical) so that it holds while the bar
// moves or changes length; and the bar's own pixels across its thickness
// beside the room. In a slot (the shell's own clock, which ours hides) the
// clock takes the whole room; in free space it is as long as its face
// needs, up to the room, flush with the room's far end.
constexpr int kPlaceLineMost = 1024;
struct ClockPlaceRecord {
    std::int32_t farOffset;              // from the bar's far end to the room's, pixels
    std::int32_t length;                 // the room's length along the bar; 0: no room
    std::int32_t slot;                   // 1: the whole room, 0: as long as the face needs
    std::int32_t lineLength;             // 0..kPlaceLineMost
    std::uint32_t line[kPlaceLineMost];  // 0x00RRGGBB, top to bottom (left to right on a vertical bar)
};

static_assert(sizeof(wchar_t) == 2, "records are UTF-16");
static_assert(sizeof(ClockWeatherRecord) == 180);
static_assert(offsetof(ClockWeatherRecord, weather) == 40);
static_assert(offsetof(ClockWeatherRecord, iconNumber) == 140);
static_assert(sizeof(ClockSettingsRecord) == 212);
static_assert(offsetof(ClockSettingsRecord, switchPeriodMs) == 200);
static_assert(offsetof(ClockSettingsRecord, direction) == 204);
static_assert(offsetof(ClockSettingsRecord, weatherFaceOn) == 208);
static_assert(sizeof(ClockFolderRecord) == 520);
static_assert(sizeof(ClockTextSizeRecord) == 4);
static_assert(sizeof(ClockPlaceRecord) == 16 + 4 * kPlaceLineMost);

// Copies `text` into a record slot, cut so that the terminator fits and no
// surrogate pair is split.
template <std::size_t N>
void CopyToSlot(wchar_t (&slot)[N], std::wstring_view text) noexcept {
    const std::size_t n = FittingLength(text, N - 1);
    for (std::size_t i = 0; i < n; ++i) slot[i] = text[i];
    slot[n] = L'\0';
}

// The text of a slot up to its terminator, never past the slot's end; a
// slot that a sender filled to its end without a terminator loses the first
// half of a pair it was cut in.
template <std::size_t N>
std::wstring_view SlotText(const wchar_t (&slot)[N]) noexcept {
    std::size_t n = 0;
    while (n < N && slot[n] != L'\0') ++n;
    if (n == N && IsHighSurrogate(slot[n - 1])) --n;
    return std::wstring_view(slot, n);
}
