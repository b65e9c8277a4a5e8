#include "entries/preentry/swap_import_wrestler.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/lookups/shared_lookups.h"

#include <chrono>

namespace entries {
namespace {

constexpr std::chrono::seconds kTransactionWait{2};

void Refuse(core::App& app, const std::string& text)
{
    app.rt.sound(ui::Sound::Asterisk);
    app.rt.message("E R R O R", text, ui::Icon::Exclamation, ui::Ok, ui::Ok);
}

// Reports a failed step of a swap with its message (which rolls the transaction back).
void Failed(core::App& app, long message, const std::string& label)
{
    core::SaveFileError(app);
    if (message == 14)
        core::ShowStandardMessagePlain(app, 14);
    else
        core::ShowStandardMessageFor(app, message, label);
}

bool BeginSwap(core::App& app)
{
    if (app.session.beginTransaction({&app.wrestlers, &app.Imp_Wrs}, kTransactionWait) == kf::Ok) return true;
    core::SaveFileError(app);
    core::ShowStandardMessage(app, 34, "wrestlers", "Update");
    return false;
}

bool CommitSwap(core::App& app)
{
    if (app.session.commit() == kf::Ok) return true;
    Failed(app, 15, "wrestlers");
    return false;
}

// The bye the pre-entry wrestler takes: the highlighted line when it is one, else the first
// bye of the weight class, read watched. False (after a refusal or message 35) when there is
// none; the highlighted line is then current again, or message 35 tells that it cannot be.
bool ChooseBye(core::App& app)
{
    if (app.wrestlers.position() != 0 && records::IsByeName(app.wrestlers.rec.NAME.view())) return true;
    const kf::FileBase::Position highlighted = app.wrestlers.position();
    const std::string weight = app.Weights.rec.CLASS.str();
    app.wrestlers.clearBuffer();
    app.wrestlers.rec.WEIGHT = weight;
    int e = app.wrestlers.setFrom(records::WRS_WEIGHTKEY);
    while (e == kf::Ok) {
        app.wrestlers.watch();
        e = app.wrestlers.next();
        if (e != kf::Ok || !kf::equalsNoCase(app.wrestlers.rec.WEIGHT.view(), weight)) break;
        if (records::IsByeName(app.wrestlers.rec.NAME.view())) return true;
    }
    if (e != kf::Ok && e != kf::NoRecord) {
        core::ShowRetrievalError(app, "wrestlers");
        return false;
    }
    if (highlighted != 0) {
        app.wrestlers.watch();
        if (app.wrestlers.getAt(highlighted) != kf::Ok) {
            core::ShowRetrievalError(app, "wrestlers");
            return false;
        }
    }
    Refuse(app, "No byes to replace!");
    return false;
}

// The pre-entry wrestler's team is one of the tournament's (a blank one never is). False
// after a refusal or message 35.
bool TeamInTourney(core::App& app)
{
    const std::string team = app.Imp_Wrs.rec.TEAM.str();
    int e = kf::NotFound;
    if (!team.empty()) {
        app.Team.clearBuffer();
        app.Team.rec.ABBRV = team;
        e = app.Team.get(records::TM_TMABBRVKEY);
    }
    if (e == kf::Ok) return true;
    if (e == kf::NotFound) {
        Refuse(app, "Team not on file!");
    } else {
        core::ShowRetrievalError(app, "Team");
    }
    return false;
}

}  // namespace

void SwapImportWrestler(core::App& app)
{
    core::FileUse team(app, app.Team);
    core::FileUse wrestlers(app, app.wrestlers);
    core::FileUse importWrestlers(app, app.Imp_Wrs);
    if (app.ImportDirection == 1)
        MoveImportToBye(app);
    else
        ReturnWrestlerToImport(app);
}

void MoveImportToBye(core::App& app)
{
    if (app.Imp_Wrs.position() == 0) return;
    if (!ChooseBye(app) || !TeamInTourney(app)) return;
    const records::WrestlerLayout bye = app.wrestlers.rec;
    const records::ImpWrestlerLayout moving = app.Imp_Wrs.rec;
    const kf::FileBase::Position from = app.Imp_Wrs.position();
    app.wrestlers.rec = moving;
    app.wrestlers.rec.WEIGHT = app.Weights.rec.CLASS;
    if (core::IsRoundRobinWeight(app.Weights.rec)) app.wrestlers.rec.SCORER = 0;

    // The line and the pre-entry file change together or not at all: a wrestler is never lost
    // from both, nor standing in both.
    auto undo = [&] {
        app.wrestlers.rec = bye;
        app.Imp_Wrs.rec = moving;
    };
    if (!BeginSwap(app)) return undo();
    if (app.wrestlers.put() != kf::Ok) {
        Failed(app, 15, "wrestlers");
        return undo();
    }
    // The pre-entry record goes only as it was read: another station may have changed it.
    if (app.Imp_Wrs.getAt(from) != kf::Ok || !(app.Imp_Wrs.rec == moving)) {
        Failed(app, 15, "Imp_Wrs");
        return undo();
    }
    if (app.Imp_Wrs.erase() != kf::Ok) {
        Failed(app, 17, "Imp_Wrs");
        return undo();
    }
    if (!CommitSwap(app)) return undo();
}

void ReturnWrestlerToImport(core::App& app)
{
    if (app.wrestlers.position() == 0) return;
    if (records::IsByeName(app.wrestlers.rec.NAME.view())) {
        Refuse(app, "Cannot move byes!");
        return;
    }
    const records::WrestlerLayout wrestler = app.wrestlers.rec;
    const records::ImpWrestlerLayout highlighted = app.Imp_Wrs.rec;
    auto undo = [&] {
        app.wrestlers.rec = wrestler;
        app.Imp_Wrs.rec = highlighted;
    };
    if (!BeginSwap(app)) return undo();
    app.Imp_Wrs.rec = wrestler;
    if (app.Imp_Wrs.add() != kf::Ok) {
        Failed(app, 14, "Imp_Wrs");
        return undo();
    }
    records::WrestlerLayout& line = app.wrestlers.rec;
    line.NAME = records::ByeName;
    line.SCORER = 1;
    line.COMMENT.clear();
    line.YEAR.clear();
    line.PICTUREFILENAME.clear();
    line.TEAM.clear();
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j) line.WINLOSE(i, j) = 0;
    line.WINLOSEPCT = {};
    if (app.wrestlers.put() != kf::Ok) {
        Failed(app, 15, "wrestlers");
        return undo();
    }
    if (!CommitSwap(app)) return undo();
}

}  // namespace entries
