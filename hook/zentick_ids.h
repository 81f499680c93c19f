// The hook library's resource ids, for its resource script and its code.
#pragma once

#define IDS_PROJECT_NAME 100     // "HoraluDll"
#define IDR_REGISTRY_SCRIPT 101  // an empty registry script
