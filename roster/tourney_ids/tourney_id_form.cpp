#include "roster/tourney_ids/tourney_id_form.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/update_form.h"
#include "core/saves/record_routines.h"
#include "roster/records/roster_record_routines.h"
#include "roster/tourney_ids/pair_change.h"
#include "roster/tourney_ids/tourney_pair.h"

#include <cerrno>

namespace roster {
namespace {

enum : ui::Id { kTourneyIdFormAction = 1, kId, kTourneyIdFormOk, kTourneyIdFormCancel };

const ui::WindowSpec kTourneyIdWindow{
    .caption = "Tourney Identifier ...",
    .controls = {
        ui::string(kTourneyIdFormAction, "", "s40"),
        // Wider than the field, so that a longer identifier is refused rather than cut.
        ui::entry(kId, "Tourney Identifier:", "s60").tip("tournament name").alert({ui::Key::CtrlQuote}),
        ui::button(kTourneyIdFormOk, "Ok").defaultButton(),
        ui::button(kTourneyIdFormCancel, "Cancel"),
    }};

class TourneyIdForm {
public:
    explicit TourneyIdForm(RosterState& s) : s_(s), misc_(s.app, s.Misc), before_(s.Misc.rec.NAME.str()) {}

    void run()
    {
        core::UpdateForm form(s_.app, {
            .window = kTourneyIdWindow,
            .file = s_.Misc,
            .fields = {{kId, s_.Misc.rec.NAME}},
            .ok = kTourneyIdFormOk,
            .cancel = kTourneyIdFormCancel,
            .save = [this](core::App&, kf::Byte) { return saveChange(); },
            .remove = [this](core::App&) { return remove(); },
            .showRecall = 1,
            .asksOnInsertCancel = true,
            .actionText = kTourneyIdFormAction,
            .keyNames = {{&records::MIS_MISC_KEY, "MIS:Misc_Key"}},
            .prime = [this](core::UpdateForm& f) {
                if (f.request() == core::InsertRecord) s_.Misc.clearBuffer();
                taken_ = s_.Misc.rec.NAME.str();
                return true;
            },
            .check = [this](core::UpdateForm& f, ui::Id id) { return check(f, id); },
            .event = [this](core::UpdateForm& f, const ui::Event& e) { return ditto(f, e); },
            .completing = [this](core::UpdateForm& f) { return completing(f); },
        });
        form.run();
    }

private:
    // The identifier as typed, before the field cuts it to its 20 characters. A refused one
    // gives way to the last one taken, so that Ok never takes a cut copy of it.
    bool check(core::UpdateForm& f, ui::Id id)
    {
        if (id != kId) return true;
        const std::string typed = f.window().valueText(kId);
        if (TourneyIdFault(typed).empty()) {
            taken_ = s_.Misc.rec.NAME.str();
            return true;
        }
        ShowTourneyIdFault(s_, typed);
        s_.Misc.rec.NAME = taken_;
        return false;
    }

    bool ditto(core::UpdateForm& f, const ui::Event& e)
    {
        if (!e.alert(ui::Key::CtrlQuote) || e.control != kId) return false;
        s_.Misc.rec.NAME = s_.IdFormHistory;
        f.display();
        return true;
    }

    bool completing(core::UpdateForm& f)
    {
        if (f.request() == core::InsertRecord) {
            s_.IdFormHistory = s_.Misc.rec.NAME.str();
            insert(f);
            return false;
        }
        // A new name must not meet files that are not the pair's own: a rename would replace them.
        const std::optional<PairNames> from = TourneyPairNames(s_, before_);
        const std::optional<PairNames> to = TourneyPairNames(s_, s_.Misc.rec.NAME.str());
        if (!from || !to || s_.Misc.rec.NAME == before_) return true;
        const std::filesystem::path met = ExistingPairFile(s_, *to, &*from);
        if (met.empty()) return true;
        refuseExisting(f, met);
        return false;
    }

    void refuseExisting(core::UpdateForm& f, const std::filesystem::path& met)
    {
        s_.app.rt.beep();
        s_.app.rt.message("N O T I C E",
                          "A file of that name is already in the program folder:|" + met.string() +
                              "|Choose another identifier, or move that file away first.",
                          ui::Icon::Exclamation, ui::Ok, ui::Ok);
        f.selectFirstField();
    }

    // The record and the pair's missing files together: a failure of either leaves neither.
    void insert(core::UpdateForm& f)
    {
        const std::optional<PairNames> names = TourneyPairNames(s_, s_.Misc.rec.NAME.str());
        if (!names) {
            ShowTourneyIdFault(s_, s_.Misc.rec.NAME.str());
            f.selectFirstField();
            return;
        }
        core::FramedTransaction framed(s_.app);
        if (framed.begin({&s_.Misc}, core::transactionWait) != kf::Ok) {
            core::SaveFileError(s_.app);
            core::ShowStandardMessage(s_.app, 34, "Misc", "Insert");
            f.selectFirstField();
            return;
        }
        if (s_.Misc.add() != kf::Ok) {
            const kf::Error error = s_.app.session.error();
            core::SaveFileError(s_.app);
            if (error.code == kf::DupKey)
                core::ShowStandardMessageFor(s_.app, 24, "MIS:Misc_Key");
            else
                core::ShowStandardMessagePlain(s_.app, 14);
            f.selectFirstField();
            return;
        }
        // A file of the pair in another spelling would stand beside the new one under the same name.
        if (const std::filesystem::path met = ExistingPairFile(s_, *names, &*names); !met.empty()) {
            framed.abandon();
            refuseExisting(f, met);
            return;
        }
        const PairChange change{.kind = PairChange::Kind::New,
                                .id = s_.Misc.rec.NAME.str(),
                                .to = {},
                                .createsWrestlers = !kf::Session::exists(names->wrestlers),
                                .createsTeam = !kf::Session::exists(names->team)};
        if (!MarkPairChange(s_, change)) {
            f.selectFirstField();
            return;  // the add goes with the transaction
        }
        CreatedPair made;
        if (!CreateTourneyPair(s_, *names, made)) {
            UnmarkPairChange(s_);
            f.selectFirstField();
            return;
        }
        if (framed.commit() != kf::Ok) {
            core::SaveFileError(s_.app);
            core::ShowStandardMessagePlain(s_.app, 14);
            RemoveCreatedPair(s_, *names, made);
            UnmarkPairChange(s_);
            f.selectFirstField();
            return;
        }
        UnmarkPairChange(s_);
        f.end(core::RequestCompleted);
    }

    // The pair is copied to its new names first, the record saved after, and the old names go
    // last; a save that fails drops the copies. The mark lets a start finish what a cut stopped.
    kf::Byte saveChange()
    {
        const std::string after = s_.Misc.rec.NAME.str();
        const std::optional<PairNames> from = TourneyPairNames(s_, before_);
        const std::optional<PairNames> to = TourneyPairNames(s_, after);
        const bool renames = from && to && s_.Misc.rec.NAME != before_;
        if (renames) {
            if (const std::filesystem::path met = ExistingPairFile(s_, *to, &*from); !met.empty()) {
                s_.app.session.failFileSystem(EEXIST, "A file of the new name exists");
                ShowPairFailure(s_, "The pair cannot take the new name:", met);
                return core::SaveFailed;
            }
            if (const std::filesystem::path held = HeldPairFile(*from); !held.empty()) {
                s_.app.session.fail(kf::Locked);
                ShowPairFailure(s_, held == from->team ? "The team file could not be renamed:"
                                                       : "The wrestler file could not be renamed:", held);
                return core::SaveFailed;
            }
            if (!MarkPairChange(s_, {.kind = PairChange::Kind::Rename, .id = before_, .to = after}))
                return core::SaveFailed;
            if (!CopyTourneyPair(s_, *from, *to)) {
                UnmarkPairChange(s_);
                return core::SaveFailed;
            }
        }
        ui::BusyCursor busy(s_.app.rt);
        const kf::Byte saved = RosterAppUpdateMiscRecord(s_, 1);
        if (renames) {
            if (saved != core::RecordSaved) {
                UndoPairCopy(s_, *from, *to);
                UnmarkPairChange(s_);
            } else if (DropOldPairNames(s_, *from, *to)) {
                UnmarkPairChange(s_);
            }
        }
        if (saved == core::RecordSaved) before_ = after;
        return saved;
    }

    // The record and the pair's files together: the deletion is marked first, so that files a
    // cut or another program kept are removed by the next start once the record is gone.
    kf::Byte remove()
    {
        const std::optional<PairNames> names = TourneyPairNames(s_, s_.Misc.rec.NAME.str());
        if (!names) return RosterAppDeleteMiscRecord(s_);  // it names no files
        if (const std::filesystem::path held = HeldPairFile(*names); !held.empty()) {
            s_.app.session.fail(kf::Locked);
            ShowPairFailure(s_, held == names->team ? "The team file could not be removed:"
                                                    : "The wrestler file could not be removed:", held);
            return core::DeleteFailed;
        }
        if (!MarkPairChange(s_, {.kind = PairChange::Kind::Delete, .id = s_.Misc.rec.NAME.str(), .to = {}}))
            return core::DeleteFailed;
        const kf::Byte deleted = RosterAppDeleteMiscRecord(s_);
        if (deleted != core::RecordDeleted || RemoveTourneyPair(s_, *names)) UnmarkPairChange(s_);
        return deleted;
    }

    RosterState& s_;
    core::FileUse misc_;
    std::string before_;  // the identifier as stored when the form opened: its pair is the one renamed
    std::string taken_;   // the identifier the entry last took
};

}  // namespace

void RosterAppTourneyIdForm(RosterState& s)
{
    TourneyIdForm(s).run();
}

}  // namespace roster
