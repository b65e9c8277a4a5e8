/*
 * Fills the scratch file Seeds with one record per session in use, from either the weight class or
 * the format buffer, for a caller that browses the list and then removes it.
 */
#include "tourney/formats_admin/round_list.h"

#include <algorithm>

namespace tourney {

namespace {

// Opens the file only when its use counter is 0, and closes it again just then, so a file the
// caller holds stays open.
int readFirstWeight(core::App& app)
{
    const bool opened = app.Weights.useCount == 0;
    if (opened)
        if (int e = app.Weights.open(kf::Standard); e != kf::Ok) return e;
    const int e = app.Weights.getAt(2);
    if (opened) app.Weights.close();
    return e;
}

int addSessions(core::App& app, const records::FormatTables& tables, int sessions)
{
    // The table's own size caps the count, so a larger session number cannot index past it.
    for (int s = 1; s <= std::min(sessions, int(tables.SSNNAME.count)); ++s) {
        if (!records::SessionUsed(tables, s)) continue;
        app.Seeds.rec.POSN = kf::Byte(s);
        app.Seeds.rec.NAME = tables.SSNNAME(s);
        if (int e = app.Seeds.add(); e != kf::Ok) return e;
    }
    return kf::Ok;
}

}  // namespace

int BuildRoundList(core::App& app, int kind)
{
    if (kind != RoundsOfWeight && kind != RoundsOfFormat) return kf::Ok;
    if (kind == RoundsOfWeight && app.Weights.rec.SSNNAME(1).blank())
        if (int e = readFirstWeight(app); e != kf::Ok) return e;
    // A Seeds still open from an earlier list is closed before the file is created anew.
    app.Seeds.close();
    if (int e = app.Seeds.create(); e != kf::Ok) return e;
    if (int e = app.Seeds.open(kf::Standard); e != kf::Ok) return e;
    app.Seeds.useCount = 1;
    app.Seeds.clearBuffer();
    if (kind == RoundsOfWeight) return addSessions(app, app.Weights.rec, app.Weights.rec.SESSIONS);
    return addSessions(app, app.Formats.rec, app.Formats.rec.SESSIONS);
}

void RemoveRoundList(core::App& app)
{
    app.Seeds.close();
    app.Seeds.useCount = 0;
    // A list that cannot be removed does no harm: the next one is created over it.
    if (kf::Session::exists(app.Seeds.name())) static_cast<void>(app.session.remove(app.Seeds.name()));
}

}  // namespace tourney
