#include "tourney/verify/verify_tourney.h"

#include "printing/show_file/print_show_file.h"
#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/browse_list.h"
#include "ui/window.h"

#include <string>

namespace tourney {
namespace {

enum : ui::Id { kList = 1, kPrint, kVerified, kVerifyCancel };

const ui::WindowSpec kVerifyTourneyWindow{
    .caption = "Tournament Verification ...",
    .controls = {
        ui::list(kList, {ui::column("", 160, "s40"), ui::column("", 160, "s40")}).lines(20).pageLoaded().noHeadings(),
        ui::button(kPrint, "&Print"),
        ui::button(kVerified, "Verified").defaultButton(),
        ui::button(kVerifyCancel, "Cancel"),
    }};

// The scratch file holding the summary lives as long as the window: created anew, then
// closed and removed on every road out. A removal that fails leaves a file that its next
// user creates anew.
class ScratchShowFile {
public:
    explicit ScratchShowFile(core::App& app) : app_(app) {}
    ~ScratchShowFile()
    {
        app_.ShowBrackets.close();
        // A spool left behind is created anew by the next output.
        if (created_) static_cast<void>(app_.session.remove(app_.ShowBrackets.name()));
    }
    ScratchShowFile(const ScratchShowFile&) = delete;
    ScratchShowFile& operator=(const ScratchShowFile&) = delete;

    // false after message 30.
    bool create()
    {
        created_ = app_.ShowBrackets.create() == kf::Ok;
        if (created_) return true;
        core::SaveFileError(app_);
        core::ShowStandardMessageFor(app_, 30, app_.ShowBrackets.name().string());
        return false;
    }

private:
    core::App& app_;
    bool created_ = false;
};

class SummaryWriter {
public:
    explicit SummaryWriter(core::App& app) : app_(app) { app_.ShowBrackets.clearBuffer(); }

    bool add(const std::string& label, const std::string& value)
    {
        records::ShowBrackets& line = app_.ShowBrackets.rec;
        ++line.NUM;
        line.LINE(1) = label;
        line.LINE(2) = value;
        if (app_.ShowBrackets.add() == kf::Ok) return true;
        core::SaveFileError(app_);
        core::ShowStandardMessagePlain(app_, 14);
        return false;
    }

private:
    core::App& app_;
};

// The tournament's lines, then one line per weight class in number order ("103: 16:WB 3rd"),
// the first under the label "Weight Classes:". The Weights buffer is kept. false after a
// message.
bool WriteSummary(core::App& app)
{
    const records::Misc& misc = app.Misc.rec;
    SummaryWriter lines(app);
    if (!lines.add("Tourney Name:", misc.NAME.str()) || !lines.add("Tourney Date:", misc.DATE.str()) ||
        !lines.add("Tourney #", std::to_string(misc.TOURNEYNUM)) ||
        !lines.add("Tourney type:", misc.OPENTRNY != 0 ? "Open" : "Team"))
        return false;

    const records::Weights kept = app.Weights.rec;
    const char* label = "Weight Classes:";
    int e = app.Weights.set(records::WT_WTNUMBERKEY);
    while (e == kf::Ok && (e = app.Weights.next()) == kf::Ok) {
        const records::Weights& weight = app.Weights.rec;
        if (!lines.add(label, weight.CLASS.str() + ": " + weight.FORMATNAME.str())) break;
        label = "";
    }
    const bool complete = e == kf::NoRecord;
    if (e != kf::Ok && !complete) {
        core::ShowRetrievalError(app, "Weights");
    }
    app.Weights.rec = kept;
    return complete;
}

// The summary written in one go, behind the busy cursor. false after a message.
bool SpoolSummary(core::App& app)
{
    ui::BusyCursor busy(app.rt);
    const auto failed = [&app] {
        core::SaveFileError(app);
        core::ShowStandardMessagePlain(app, 14);
        return false;
    };
    if (app.ShowBrackets.stream() != kf::Ok) return failed();
    if (!WriteSummary(app)) return false;
    if (app.ShowBrackets.flush() != kf::Ok) return failed();
    return true;
}

}  // namespace

kf::Byte VerifyTourney(core::App& app)
{
    ScratchShowFile scratch(app);
    core::FileUse misc(app, app.Misc);
    core::FileUse weights(app, app.Weights);
    if (!scratch.create()) return 0;
    core::FileUse lines(app, app.ShowBrackets);
    if (!SpoolSummary(app)) return 0;

    core::Handshake call(app);
    ui::Window w(app.rt, kVerifyTourneyWindow);
    core::BrowseList list(call, w, {
        .file = app.ShowBrackets,
        .key = records::SHO_SHOWKEY,
        .list = kList,
        .row = [&] { return ui::Row{{app.ShowBrackets.rec.LINE(1).str(), app.ShowBrackets.rec.LINE(2).str()}}; },
    });
    kf::Byte verified = 0;
    w.open();
    while (w.isOpen()) {  // a failed read of the list closes it
        const ui::Event e = w.waitEvent();
        if (list.take(e)) continue;
        if (e.accepted(kPrint)) {
            list.makeCurrent();
            if (!w.isOpen()) break;
            printing::PrintShowFile(app);
            list.refill();
        } else if (e.accepted(kVerified)) {
            verified = 1;
            break;
        } else if (e.accepted(kVerifyCancel) || e.is(ui::EventKind::CloseWindow)) {
            break;
        }
    }
    call.response = verified ? core::RequestCompleted : core::RequestCancelled;
    return verified;
}

}  // namespace tourney
