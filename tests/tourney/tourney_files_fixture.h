// Tournaments in the shared Misc file, each with its five files, for the tests of opening,
// deleting and setting up a tournament.
#pragma once

#include "app_fixture.h"
#include "tourney/app/open_data_file.h"
#include "tourney/browse/handshake.h"

#include <array>
#include <string>

namespace testing_support {

class TourneyFilesTest : public AppTest {
protected:
    struct Tourney {
        std::string name;
        short number = 1;
        kf::Byte status = records::TourneyStatus::OpenNotFullySetup;
        kf::Long version = 33;
        std::string date = "March 2";
    };

    // Adds the tournament's Misc record and creates its five files; returns the record's position.
    long addTourney(const Tourney& t)
    {
        tourney::FileUse misc(app, app.Misc);
        app.Misc.clearBuffer();
        app.Misc.rec.NAME = t.name;
        app.Misc.rec.DATE = t.date;
        app.Misc.rec.TOURNEYNUM = t.number;
        app.Misc.rec.STATUS = t.status;
        app.Misc.rec.VERSIONNUM(1) = t.version;
        EXPECT_EQ(app.Misc.add(), kf::Ok);
        const long position = long(app.Misc.position());
        const records::Misc added = app.Misc.rec;
        tourney::SetTourneyFileNames(app, t.number);
        for (kf::FileBase* f : fiveFiles()) {
            tourney::CreateDataFile(app, *f);
            f->close();
        }
        app.Misc.rec = added;
        return position;
    }

    std::array<kf::FileBase*, 5> fiveFiles() { return {&app.Weights, &app.Results, &app.Team, &app.wrestlers, &app.xRef}; }

    // How many of the tournament's five files exist.
    int filesOf(short number)
    {
        int n = 0;
        for (const char* stem : {"wt", "rtl", "tm", "wrs", "xr"})
            n += kf::Session::exists(tourney::TourneyFilePath(app, stem, number)) ? 1 : 0;
        return n;
    }

    // The stored record at a position; a blank record when it is gone.
    records::Misc stored(long position)
    {
        const records::Misc buffer = app.Misc.rec;
        tourney::FileUse misc(app, app.Misc);
        records::Misc found{};
        if (app.Misc.getAt(position) == kf::Ok) found = app.Misc.rec;
        app.Misc.rec = buffer;
        return found;
    }

    // Reads a tournament into the buffer as the frame does before Tourney Info and Scoring,
    // and runs `procedure` with request 2 on it while Misc stays open.
    long runOn(long position, void (*procedure)(tourney::App&))
    {
        tourney::FileUse misc(app, app.Misc);
        EXPECT_EQ(app.Misc.getAt(position), kf::Ok);
        app.OpenTourneyPointer = position;
        tourney::SetTourneyFileNames(app, app.Misc.rec.TOURNEYNUM);
        return tourney::CallProcedure(app, tourney::ChangeRecord, procedure);
    }
};

}  // namespace testing_support
