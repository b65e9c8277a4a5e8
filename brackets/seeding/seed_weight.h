// Seeding one weight class: the two scratch files it works in (the work list Seeds and the
// chart ShowBrackets), and the preparations that fill them for each seeding method. SeedWeight,
// which picks the method and opens its window, sits with the seeding windows.
#pragma once

#include "brackets/seeding/seeding_globals.h"
#include "core/app/open_data_file.h"

#include <optional>

namespace brackets {

// The seeding's files for as long as it lives: wrestlers and xRef through their use counters,
// Seeds and ShowBrackets created anew, opened (use counter 1) and in stream mode. A scratch
// file that cannot be created or opened (another station seeding, a full disk) is reported
// with message 30, and ready() is false. At its end both scratch files are closed and removed.
class SeedingFiles {
public:
    explicit SeedingFiles(core::App& app);
    ~SeedingFiles();
    SeedingFiles(const SeedingFiles&) = delete;
    SeedingFiles& operator=(const SeedingFiles&) = delete;

    bool ready() const { return ready_; }

private:
    core::App& app_;
    core::FileUse wrestlers_, xRef_;
    bool madeSeeds_ = false, madeChart_ = false, ready_ = false;
};

// The preparations: each builds the work list of the weight class in the Weights buffer for
// its method, draws the empty chart and sets the globals, with SeedingFiles ready. The
// seeding window of the method takes over from there. False, after a message, when the
// weight class cannot be seeded (its wrestlers do not fit its bracket, its format has no seed
// table) or a file operation failed.
bool PrepareAutoSeed(core::App& app, SeedingGlobals& g);
bool PrepareManualBySeed(core::App& app, SeedingGlobals& g);
bool PrepareManualByPosition(core::App& app, SeedingGlobals& g);
bool PrepareRoundRobin(core::App& app, SeedingGlobals& g);

}  // namespace brackets
