/*
 * Carries one record request through to its response: run() turns away requests the form does not
 * serve, lets the prime hook stop it, then deletes without a window or loops over window events.
 * Accepted fields go through handle() into the file's buffer, which display() shows again, so
 * fields, hooks and save routine share that buffer. Ok leads through completed() to insert() or
 * change(). The copy taken before the window opens decides whether there is anything to save, or
 * to ask about on cancel.
 */
#include "core/browse/update_form.h"

#include "core/app/standard_messages.h"
#include "core/saves/record_saves.h"

#include <algorithm>

namespace core {

// Members initialise in declared order: spec_ takes over the description first, because use_ and
// w_ are built from spec_, not from the moved-from argument.
UpdateForm::UpdateForm(App& a, FormSpec description)
    : app(a), call_(a), spec_(std::move(description)), use_(spec_.file.use(a)), w_(a.rt, spec_.window)
{
}

UpdateForm::~UpdateForm() = default;

bool UpdateForm::serves(long request) const
{
    return std::find(spec_.serves.begin(), spec_.serves.end(), request) != spec_.serves.end();
}

void UpdateForm::run()
{
    const long request = call_.request;
    if (!serves(request)) {
        const long refusal = request == InsertRecord   ? 19
                             : request == ChangeRecord ? 20
                             : request == DeleteRecord ? 21
                                                       : 0;
        if (refusal != 0) ShowStandardMessagePlain(app, refusal);
        return;
    }
    if (spec_.prime && !spec_.prime(*this)) return;
    // The prime hook may call end() itself and still return true.
    if (ended_) return;
    if (request == DeleteRecord) {
        deleteRecord();
        return;
    }
    // Taken after prime, so values primed into the buffer do not count as the user's changes.
    takeCopy();
    w_.open();
    showAction();
    display();
    if (spec_.opened) spec_.opened(*this);
    selectFirstField();
    while (!ended_ && w_.isOpen()) {
        const ui::Event e = w_.waitEvent();
        if (!(spec_.event && spec_.event(*this, e))) handle(e);
        // display() overwrites each loaded control from the buffer; during an accept-all that
        // would wipe typing not yet stored.
        if (!ended_ && w_.isOpen() && !w_.isAcceptingAll()) display();
    }
    w_.close();
}

void UpdateForm::handle(const ui::Event& e)
{
    if (e.accepted(spec_.ok)) {
        w_.acceptAll();
    } else if (e.accepted(spec_.cancel) || e.is(ui::EventKind::CloseWindow)) {
        cancelPressed();
    } else if (e.is(ui::EventKind::Completed)) {
        completed();
    } else if (e.is(ui::EventKind::Accepted)) {
        for (const FormField& f : spec_.fields) {
            if (f.control != e.control || !f.store) continue;
            f.store(w_.value(f.control));
            // The value is already in the buffer when the check refuses it; only the cursor goes
            // back, unless the check ended the form.
            if (spec_.check && !spec_.check(*this, f.control) && !ended_) w_.select(f.control);
            break;
        }
    }
}

void UpdateForm::display()
{
    for (const FormField& f : spec_.fields)
        if (f.load) w_.setValue(f.control, f.load());
}

void UpdateForm::selectFirstField()
{
    const std::vector<ui::Id> fields = w_.model().acceptableFields();
    if (!fields.empty()) w_.select(fields.front());
}

void UpdateForm::takeCopy()
{
    copy_ = spec_.file.copy();
    if (spec_.snapshot) spec_.snapshot(app);
}

// Without a copy the record counts as changed, so a save is never skipped for lack of one.
bool UpdateForm::changed() const { return !copy_ || !spec_.file.same(copy_); }

void UpdateForm::end(long response)
{
    call_.response = response;
    ended_ = true;
}

void UpdateForm::showAction()
{
    const long request = call_.request;
    const std::string text = request == InsertRecord   ? "Record will be Added"
                             : request == ChangeRecord ? "Record will be Changed"
                                                       : "";
    if (spec_.actionText == 0) {
        if (!w_.model().status.empty()) w_.setStatus(1, text);
    } else if (const ui::ControlState* c = w_.model().find(spec_.actionText); c && c->kind == ui::ControlKind::String) {
        w_.setValue(spec_.actionText, text);
    } else {
        w_.setText(spec_.actionText, text);
    }
}

void UpdateForm::completed()
{
    if (spec_.completing && !spec_.completing(*this)) return;
    if (ended_) return;
    if (call_.request == InsertRecord)
        insert();
    else
        change();
}

void UpdateForm::insert()
{
    kf::FileBase& file = spec_.file.file;
    if (file.add() == kf::Ok) {
        if (spec_.saved) spec_.saved(*this);
        end(RequestCompleted);
        return;
    }
    // Read before the error is reported, so the choice of message below rests on the failed add.
    const kf::Error error = app.session.error();
    SaveFileError(app);
    // A refusal that names no key is not a duplicate of one.
    if (error.code == kf::DupKey && !error.keyName.empty())
        ShowStandardMessageFor(app, 24, keyName(error.keyName));
    else
        ShowStandardMessagePlain(app, 14);
    selectFirstField();
}

void UpdateForm::change()
{
    // An unchanged record completes without calling the save routine or the saved hook.
    if (!changed()) {
        end(RequestCompleted);
        return;
    }
    if (!spec_.save) {
        app.rt.misuse("the form \"" + w_.caption() + "\" changes a record but has no save routine");
        return;
    }
    for (;;) {
        switch (spec_.save(app, spec_.showRecall)) {
        case RecordSaved:
            if (spec_.saved) spec_.saved(*this);
            end(RequestCompleted);
            return;
        case SaveConflict:
            // The buffer now holds the other station's version: show it and start over from it.
            display();
            // Without a new copy, the other station's values would themselves count as the user's
            // changes at the next Ok.
            takeCopy();
            selectFirstField();
            return;
        case SaveRefused:
            // Told already; the form goes on with what the save left in the buffer.
            display();
            // Unlike after a conflict, the earlier copy stays, so edits still in the buffer are
            // still seen as changes.
            selectFirstField();
            return;
        default:
            switch (ShowStandardMessagePlain(app, 16)) {
            // This continue belongs to the for loop, not the switches: Yes calls the save routine
            // again with the same buffer.
            case ui::Yes: continue;
            case ui::No: end(RequestCancelled); return;
            default: selectFirstField(); return;
            }
        }
    }
}

void UpdateForm::cancelPressed()
{
    const long request = call_.request;
    const bool asks = request == ChangeRecord || (request == InsertRecord && spec_.asksOnInsertCancel);
    // A change still in the field the cursor is in is a change as much as one left with Tab.
    if (!asks || !(changed() || w_.holdsUnacceptedTyping())) {
        end(RequestCancelled);
        return;
    }
    switch (ShowStandardMessagePlain(app, 33)) {
    case ui::Yes: w_.post(ui::EventKind::Accepted, spec_.ok); break;  // as if Ok were pressed
    case ui::No: end(RequestCancelled); break;
    default: selectFirstField(); break;
    }
}

void UpdateForm::deleteRecord()
{
    if (!spec_.remove) {
        app.rt.misuse("the form \"" + spec_.window.caption + "\" deletes a record but has no delete routine");
        return;
    }
    if (ShowStandardMessagePlain(app, 32) != ui::Ok) return;
    for (;;) {
        kf::Byte result;
        {
            // The inner block ends the busy cursor before message 18 waits for an answer.
            ui::BusyCursor busy(app.rt);
            result = spec_.remove(app);
        }
        if (result == RecordDeleted) {
            end(RequestCompleted);
            return;
        }
        if (ShowStandardMessagePlain(app, 18) != ui::Yes) return;
    }
}

std::string UpdateForm::keyName(const std::string& declared) const
{
    // Keys match by declared name, and null entries are passed over.
    for (const auto& [key, shown] : spec_.keyNames)
        if (key && key->name == declared) return shown;
    return declared;
}

}  // namespace core
