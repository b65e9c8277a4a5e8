/*
 * Shows an OK-only notice with the caller's command name before fixed wording.
 */
#include "core/app/not_available_notice.h"

namespace core {

void ShowNotAvailableNotice(App& app, const std::string& what)
{
    app.rt.message("N O T I C E", what + " is not available in this version.", ui::Icon::Exclamation, ui::Ok, ui::Ok);
}

}  // namespace core
