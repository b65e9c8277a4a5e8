/*
 * Asks for the site name in a small window and runs the generator from inside the event loop. An
 * accepted entry goes to app.WebSiteName, where the page names are taken from; OK tests it against
 * the name rules before any page is written. While the site is being generated the loop stands
 * still, and a callback shows the progress in the same window.
 */
#include "reports/web_site/web_site_name_window.h"

#include "core/browse/handshake.h"
#include "reports/web_page_frame/web_page_frame.h"
#include "reports/web_site/generate_web_site.h"
#include "reports/web_site/site_name_rules.h"
#include "results/queue/start_tourney.h"
#include "ui/window.h"

namespace reports {
namespace {

enum : ui::Id { kName = 1, kProgress, kOk, kCancel, kLimit };

// The field stops at 8 characters without a sound, so the limit is written beside it.
// clang-format off
const ui::WindowSpec kWebSiteNameWindow{
    .caption = "Web Site Name ...",
    .controls = {
        ui::entry(kName, "Web Site File Name:", "s8")
            .tip("Up to 8 characters: the name every page of the site begins with")
            .at(6, 6, 124, 12),
        ui::prompt(kLimit, "(up to 8 characters)").at(134, 8, 80, 10),
        ui::string(kProgress, "", "s30").bold().at(6, 26, 200, 10),
        ui::button(kOk, "OK").defaultButton().at(66, 42, 45, 14),
        ui::button(kCancel, "Cancel").at(117, 42, 45, 14),
    }};
// clang-format on

}  // namespace

void WebSiteNameWindow(core::App& app)
{
    core::Handshake call(app);
    // StartTourney is called only while the status has not passed ReadyToEnterResults; a later
    // status goes straight to the window.
    if (app.Misc.rec.STATUS <= records::TourneyStatus::ReadyToEnterResults && !results::StartTourney(app)) return;

    ui::Window w(app.rt, kWebSiteNameWindow);
    w.open();
    w.setValue(kName, app.WebSiteName);
    w.select(kName);
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        if (e.accepted(kName)) {
            // Kept as soon as the field is accepted and before the rules are applied, so it also
            // stays after Cancel.
            app.WebSiteName = w.valueText(kName);
        } else if (e.accepted(kOk)) {
            const std::string name = w.valueText(kName);
            if (const std::string fault = WebSiteNameFault(name); !fault.empty()) {
                app.rt.message("Web Site Name", fault, ui::Icon::Exclamation);
                w.select(kName);
                // Back to waiting with the window open, so the user can correct the name.
                continue;
            }
            app.WebSiteName = name;
            const bool written = GenerateWebSite(app, [&w](std::string_view text) {
                // No event is waited for during the run, so the window has to be drawn here for
                // the new text to show.
                w.setValue(kProgress, std::string(text));
                w.display();
            });
            // The director is told where to find the site once it is all there.
            if (written)
                app.rt.message("Web Site", "The web site is written.|Its home page is " + WebPageFile(app, "home.htm").string(),
                               ui::Icon::Information, ui::Ok, ui::Ok);
            // The window closes after a failed run too; GenerateWebSite has then already shown its
            // message.
            break;
        } else if (e.accepted(kCancel) || e.is(ui::EventKind::CloseWindow)) {
            break;
        }
    }
}

}  // namespace reports
