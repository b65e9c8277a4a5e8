/*
 * Seeds one weight class by running a preparation and, only if it succeeds, the matching window,
 * both sharing one SeedingGlobals. A round robin is recognised by its format name before AUTOSEED
 * is looked at; other formats go through the method table.
 */
#include "brackets/seeding_windows/seed_weight_window.h"

#include "brackets/seeding/seed_weight.h"
#include "brackets/seeding_windows/seeding_windows.h"
#include "core/lookups/shared_lookups.h"

namespace brackets {
namespace {

// Each seeding method: the preparation of its list and chart, then its window.
struct MethodWindow {
    kf::Byte method;
    bool (*prepare)(core::App&, SeedingGlobals&);
    void (*window)(core::App&, SeedingGlobals&);
};

// The manual windows also take a line limit, so small lambdas supply the bracket size to fit the
// common signature.
const MethodWindow kMethodWindows[] = {
    {records::SeedMethod::ManualByPosition, PrepareManualByPosition,
     [](core::App& app, SeedingGlobals& g) { SeedManualByPosition(app, g, core::FormatBracketSize(app)); }},
    {records::SeedMethod::Automatic, PrepareAutoSeed, SeedAutomatic},
    {records::SeedMethod::ManualBySeed, PrepareManualBySeed,
     [](core::App& app, SeedingGlobals& g) { SeedManualBySeed(app, g, core::FormatBracketSize(app)); }},
};

}  // namespace

void SeedWeight(core::App& app)
{
    // Declared before the globals and any window, so the scratch files outlast both and are
    // removed on every return.
    SeedingFiles files(app);
    if (!files.ready()) return;
    SeedingGlobals g;
    if (records::IsRoundRobinFormat(app.Weights.rec.FORMATNAME.view())) {
        if (PrepareRoundRobin(app, g)) SetLastRoundPairs(app, g);
        return;
    }
    for (const MethodWindow& m : kMethodWindows)
        if (m.method == app.Misc.rec.AUTOSEED) {
            if (m.prepare(app, g)) m.window(app, g);
            return;
        }
}

}  // namespace brackets
