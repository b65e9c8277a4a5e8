// The writing half of the imports: what a source adds to the pre-entry files, checked against
// them, and written in one transaction.
#pragma once

#include "entries/exchange/exchange_files.h"

#include <functional>
#include <string>
#include <string_view>

namespace entries {

// Leaves out the teams whose abbreviation (in any letter case) the pre-entry teams hold
// already, or an earlier team of the source holds; `onFile` hears of each. With replace only
// the source's own repeats count, since the pre-entry teams go. Teams without an
// abbreviation are never the same team. False when Imp_Team cannot be read.
bool DropTeamsOnFile(core::App& app, std::vector<records::TeamLayout>& teams, bool replace,
                     const std::function<void(const std::string& abbreviation)>& onFile, ExchangeFailure& failure);

struct ImportCounts {
    long teams = 0;
    long wrestlers = 0;
};

// In one transaction over Imp_Team and Imp_Wrs: on replace every record of both goes, then
// every team and every wrestler is added. `shown` hears the phase and the name of each record
// as it is added. Any failure rolls the whole import back; the counts are those added.
bool WriteImportRecords(core::App& app, const ExchangeRecords& records, bool replace,
                        const std::function<void(std::string_view phase, std::string_view name)>& shown,
                        ImportCounts& counts, ExchangeFailure& failure);

}  // namespace entries
