// The version both programs carry in their version resource.
#pragma once

#define RAVLO_VERSION_BINARY 1, 0, 0, 3
#define RAVLO_VERSION_TEXT "1.0.0.3"
#define RAVLO_PRODUCT_VERSION_TEXT "1.0 Beta1"
#define RAVLO_PRODUCT_NAME "Tindra"
#define RAVLO_COMPANY_NAME "Corvale"
#define RAVLO_COPYRIGHT "Copyright © 2026 Corvale"
