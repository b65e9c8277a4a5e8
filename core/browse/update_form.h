// UpdateForm: a record form that inserts, changes or deletes the record in a file's buffer,
// driven by RequestCode and answering in ResponseCode. A form gives only its data:
//
//   enum { kName = 1, kAbbrv, kComment, kOk, kCancel };
//   const ui::WindowSpec kUpdateTeamWindow{
//       .caption = "Update Team....",
//       .controls = {
//           ui::entry(kName, "Name:", "s40"),
//           ui::entry(kAbbrv, "Abbrv:", "s8"),
//           ui::memo(kComment, "Comment:"),
//           ui::button(kOk, "Ok").defaultButton(),
//           ui::button(kCancel, "Cancel"),
//       },
//       .statusZones = {-1}};
//
//   void UpdateTeam(App& app)
//   {
//       UpdateForm form(app, {
//           .window = kUpdateTeamWindow,
//           .file = app.Team,
//           .fields = {{kName, app.Team.rec.NAME}, {kAbbrv, app.Team.rec.ABBRV},
//                      {kComment, app.Team.rec.COMMENT}},
//           .ok = kOk,
//           .cancel = kCancel,
//           .save = UpdateTeamRecord,
//           .remove = DeleteTeamRecord,
//           .snapshot = SnapTeamKey,
//           .keyNames = {{&records::TM_TMABBRVKEY, "TM:TmAbbrvKey"}},
//       });
//       form.run();
//   }
//
// The form holds its file through the use counter. A request it does not serve is answered
// with message 19, 20 or 21. Insert and change open the window with "Record will be Added" or
// "Record will be Changed" (status zone 1, or the `actionText` control), keep a copy of the
// whole buffer (memos included) and select the first field. Ok accepts every field in screen
// order, running `check` on each; the completion then adds the record (message 24 naming the
// key, or 14) or, when the buffer differs from the copy, saves it with `save` (result 1 asks
// message 16; result 2 shows the other station's version and stays open). Cancel or the close
// box with changes asks message 33. A delete opens no window: message 32, then `remove`,
// message 18 to try again. Fields are stored into the buffer as they are accepted and the
// window shows the buffer again after every event, except while it accepts every field.
#pragma once

#include "core/browse/form_field.h"
#include "core/browse/handshake.h"
#include "core/browse/record_file.h"
#include "ui/window.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace core {

class UpdateForm;

struct FormSpec {
    const ui::WindowSpec& window;
    RecordFile file;
    std::vector<FormField> fields{};
    ui::Id ok = 0;
    ui::Id cancel = 0;
    std::vector<long> serves{InsertRecord, ChangeRecord, DeleteRecord};
    std::function<kf::Byte(App&, kf::Byte)> save{};  // the file's save routine (UpdateTeamRecord ...)
    std::function<kf::Byte(App&)> remove{};          // its delete routine (DeleteTeamRecord ...)
    std::function<void(App&)> snapshot{};            // its key snapshot, taken with the copy
    kf::Byte showRecall = 0;                         // passed to `save`
    bool asksOnInsertCancel = false;                 // a cancelled insert with changes asks too
    ui::Id actionText = 0;                           // shows the action text; 0: status zone 1
    // Key names as message 24 shows them; other keys show their declared name.
    std::vector<std::pair<const kf::KeyDecl*, std::string>> keyNames{};

    // The form's own steps, each optional:
    // before anything is shown (insert priming, guards, a delete still referenced): false
    // ends the form cancelled (the hook shows its own message);
    std::function<bool(UpdateForm&)> prime{};
    // once the window is open (enabling, drop-list items, texts);
    std::function<void(UpdateForm&)> opened{};
    // after a field's value went into the buffer: false selects the field and stops an Ok;
    std::function<bool(UpdateForm&, ui::Id)> check{};
    // every event first: true when the hook handled it;
    std::function<bool(UpdateForm&, const ui::Event&)> event{};
    // when every field was accepted, before the record is written: false stays open;
    std::function<bool(UpdateForm&)> completing{};
    // after the record was added or saved.
    std::function<void(UpdateForm&)> saved{};
};

class UpdateForm {
public:
    UpdateForm(App& app, FormSpec description);
    ~UpdateForm();
    UpdateForm(const UpdateForm&) = delete;
    UpdateForm& operator=(const UpdateForm&) = delete;

    // The whole procedure; ResponseCode is set when the form object ends.
    void run();

    App& app;
    long request() const { return call_.request; }
    ui::Window& window() { return w_; }
    // Shows every field from the buffer.
    void display();
    void selectFirstField();
    // Takes the copy that changes are measured against (and the key snapshot) anew.
    void takeCopy();
    bool changed() const;
    // Ends the form with this response once the current event is done.
    void end(long response);
    bool ended() const { return ended_; }

private:
    bool serves(long request) const;
    void handle(const ui::Event& e);
    void showAction();
    void completed();
    void insert();
    void change();
    void cancelPressed();
    void deleteRecord();
    std::string keyName(const std::string& declared) const;

    Handshake call_;
    FormSpec spec_;
    std::unique_ptr<FileUse> use_;
    ui::Window w_;
    std::shared_ptr<const void> copy_;
    bool ended_ = false;
};

}  // namespace core
