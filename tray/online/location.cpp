#include "online/location.h"

#include <windows.h>

#include "win/handles.h"

namespace weather {
namespace {

win::SrwLock g_lock;

// Never destroyed: nothing waits for a weather worker at exit, and one may
// still be writing it while the process tears its statics down.
LocationInfo& StoredLocation() {
    static LocationInfo* const location = new LocationInfo;
    return *location;
}

}  // namespace

LocationInfo Location() {
    const win::SharedHold held = g_lock.LockShared();
    return StoredLocation();
}

void SetLocation(const LocationInfo& location) {
    LocationInfo copy = location;
    const win::ExclusiveHold held = g_lock.LockExclusive();
    std::swap(StoredLocation(), copy);
}

void SetDetectedLocation(const LocationInfo& detected) {
    LocationInfo copy = detected;
    const win::ExclusiveHold held = g_lock.LockExclusive();
    LocationInfo& stored = StoredLocation();
    stored.detectedCity.swap(copy.detectedCity);
    stored.detectedPlace.swap(copy.detectedPlace);
    stored.firstField.swap(copy.firstField);
    stored.detectedCode.swap(copy.detectedCode);
    stored.replyUnusable = copy.replyUnusable;
}

void SetUserLocation(const LocationInfo& user) {
    LocationInfo copy = user;
    const win::ExclusiveHold held = g_lock.LockExclusive();
    LocationInfo& stored = StoredLocation();
    stored.province.swap(copy.province);
    stored.city.swap(copy.city);
    stored.region.swap(copy.region);
}

}  // namespace weather
