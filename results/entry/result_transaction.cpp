#include "results/entry/result_transaction.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"

namespace results {

kf::Byte SaveResultInTransaction(core::App& app, kf::Byte showRecall, const WriteProbe& probe,
                                 const ResultSteps& steps)
{
    auto& r = app.Results;
    const records::Results entered = r.rec;
    const records::Misc tourney = app.Misc.rec;
    const kf::Place place = r.savePlace();
    const kf::FileBase::Position position = r.position();
    core::FileUse results(app, app.Results), slots(app, app.xRef), misc(app, app.Misc);
    core::FileUse weights(app, app.Weights, core::FileUse::Directly);

    if (app.session.beginTransaction({&app.Results, &app.xRef, &app.Misc}) != kf::Ok) {
        core::SaveFileError(app);
        core::ShowStandardMessage(app, 34, "Results", "Update");
        return core::SaveFailed;
    }
    StepFiles files(app, probe);
    int e = files.readMatchWeight();
    if (e == kf::Ok) {
        if (steps.mark) steps.mark(r.rec);
        e = files.write(r);
        if (e == kf::Changed) {
            // As the record saves report a record another station changed: its version is shown.
            files.rollBack();
            if (showRecall == 1)
                core::ShowStandardMessagePlain(app, 38);
            else
                core::ShowStandardMessageFor(app, 15, "Record Changed by Another Station");
            app.Misc.rec = tourney;
            r.restorePlace(place);
            r.watch();
            if (r.getAt(position) != kf::Ok) {
                core::ShowRetrievalError(app, "Results");
                r.rec = entered;
                return core::SaveFailed;
            }
            return core::SaveConflict;
        }
    }
    if (e == kf::Ok) e = steps.store(files);
    if (e == kf::Ok) e = files.commit();
    if (e == kf::Ok) {
        if (steps.restorePlace) r.restorePlace(place);
        return core::RecordSaved;
    }

    files.rollBack();
    // The match is taken again as stored, watched, so a second try compares with it; the result
    // entered goes back into the buffer for that try. Should this read fail, the second try's
    // write fails too and reports it.
    r.watch();
    static_cast<void>(r.getAt(position));
    r.restorePlace(place);
    r.rec = entered;
    app.Misc.rec = tourney;
    if (e == StepRefused && files.refusal()) {
        app.rt.message(files.refusal()->caption, files.refusal()->text, ui::Icon::Exclamation, ui::Ok, ui::Ok);
        return core::SaveRefused;
    }
    core::ShowStandardMessageFor(app, 15, files.failure()->label);
    return core::SaveFailed;
}

}  // namespace results
