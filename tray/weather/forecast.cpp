#include "weather/forecast.h"

#include <windows.h>

namespace weather {
namespace {

SRWLOCK g_lock = SRWLOCK_INIT;

// Never destroyed: nothing waits for a weather worker at exit, and one may
// still be writing these while the process tears its statics down.
ForecastState& StoredForecast() {
    static ForecastState* const forecast = new ForecastState;
    return *forecast;
}

LocationInfo& StoredLocation() {
    static LocationInfo* const location = new LocationInfo;
    return *location;
}

class SharedLock {
public:
    SharedLock() { AcquireSRWLockShared(&g_lock); }
    ~SharedLock() { ReleaseSRWLockShared(&g_lock); }
};

class ExclusiveLock {
public:
    ExclusiveLock() { AcquireSRWLockExclusive(&g_lock); }
    ~ExclusiveLock() { ReleaseSRWLockExclusive(&g_lock); }
};

}  // namespace

ForecastState Forecast() {
    SharedLock lock;
    return StoredForecast();
}

LocationInfo Location() {
    SharedLock lock;
    return StoredLocation();
}

void SetForecast(const ForecastState& forecast) {
    ForecastState copy = forecast;  // allocate outside the lock
    ExclusiveLock lock;
    StoredForecast().days.swap(copy.days);
    StoredForecast().reminder.swap(copy.reminder);
    StoredForecast().todayCached = copy.todayCached;
    StoredForecast().source = copy.source;
}

void SetLocation(const LocationInfo& location) {
    LocationInfo copy = location;
    ExclusiveLock lock;
    std::swap(StoredLocation(), copy);
}

void SetDetectedLocation(const LocationInfo& detected) {
    LocationInfo copy = detected;
    ExclusiveLock lock;
    LocationInfo& stored = StoredLocation();
    stored.detectedCity.swap(copy.detectedCity);
    stored.detectedPlace.swap(copy.detectedPlace);
    stored.firstField.swap(copy.firstField);
    stored.detectedCode.swap(copy.detectedCode);
    stored.replyUnusable = copy.replyUnusable;
}

void SetUserLocation(const LocationInfo& user) {
    LocationInfo copy = user;
    ExclusiveLock lock;
    LocationInfo& stored = StoredLocation();
    stored.province.swap(copy.province);
    stored.city.swap(copy.city);
    stored.region.swap(copy.region);
}

}  // namespace weather
