#include "config/app_settings.h"

namespace config {

AppSettings& Settings() {
    static AppSettings settings;
    return settings;
}

}  // namespace config
