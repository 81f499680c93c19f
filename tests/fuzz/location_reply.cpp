// The IP-location reply: whatever it is, the fields taken are short plain
// text, and the code is a city code or nothing.
#include "weather/location_reply.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    weather::LocationInfo location;
    location.detectedCode = L"101010100";  // an earlier reply's
    weather::ParseLocationReply(fuzz::Wide(data, size), location);
    for (const std::wstring* text : {&location.detectedCity, &location.detectedPlace, &location.firstField})
        fuzz::Check(text->size() <= weather::kMaxLocationText && !fuzz::HasControl(*text), "a location text");
    fuzz::Check(location.detectedCode.empty() || weather::IsCityCode(location.detectedCode), "a city code");
    for (const std::wstring& key : weather::CityCodeKeys(location)) fuzz::Check(!key.empty(), "an empty key");
    return 0;
}
