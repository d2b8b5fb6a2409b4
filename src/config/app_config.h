#pragma once
// The compiled-in application configuration and the first-start flag file `config.json`.
#include <string>

#include "fw/app.h"
#include "fw/config.h"

namespace tavrel_desktop {

/// The configuration the application is built with, from the build settings.
fw::Config app_config();

/// The pages' content security policy: four directives built from the host settings.
std::string content_security_policy();

/// The help document's address with `from=tavrelapp`.
std::string help_document_url();

/// True while the first start has not been recorded; records it (fatal when it cannot).
bool check_first_start(const fw::AppHandle& app);

}  // namespace tavrel_desktop
