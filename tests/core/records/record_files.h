// Every file declaration of the system with its record type, for tests that go over them all.
#pragma once

#include "core/records/boutcard_layout.h"
#include "core/records/format_layout.h"
#include "core/records/misc_layout.h"
#include "core/records/photos_layout.h"
#include "core/records/results_layout.h"
#include "core/records/seeds_layout.h"
#include "core/records/show_brackets_layout.h"
#include "core/records/team_layout.h"
#include "core/records/weights_layout.h"
#include "core/records/wrestler_layout.h"
#include "core/records/xref_layout.h"

namespace records_test {

// Calls f.template operator()<R>(decl) for every file declaration and its record type R.
template <class F>
void ForEachRecordFile(F&& f)
{
    using namespace records;
    f.template operator()<Misc>(MiscFile);
    f.template operator()<Weights>(WeightsFile);
    f.template operator()<FormatLayout>(FormatsFile);
    f.template operator()<FormatLayout>(CustomFormatFile);
    f.template operator()<Results>(ResultsFile);
    f.template operator()<XRef>(XRefFile);
    f.template operator()<WrestlerLayout>(WrestlersFile);
    f.template operator()<ImpWrestlerLayout>(ImpWrsFile);
    f.template operator()<WrestlerLayout>(PairWrestlerFile);
    f.template operator()<WrestlerLayout>(RosterWrestlerFile);
    f.template operator()<TeamLayout>(TeamFile);
    f.template operator()<TeamLayout>(ImpTeamFile);
    f.template operator()<TeamLayout>(PairTeamFile);
    f.template operator()<TeamLayout>(RosterTeamFile);
    f.template operator()<BoutCard>(BoutCardFile);
    f.template operator()<Photos>(PhotosFile);
    f.template operator()<ShowBrackets>(ShowBracketsFile);
    f.template operator()<Seeds>(SeedsFile);
}

}  // namespace records_test
