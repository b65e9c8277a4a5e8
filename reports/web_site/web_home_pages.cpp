/*
 * Builds the home and photos pages in two stages: records are first read into a local list, and
 * only then does WriteWebPage get a callback that turns the list into markup. A read that fails is
 * reported and returns before the page is begun, so a half-read list never reaches a page. Both
 * pages go to app.TextFileName, which the caller sets beforehand, and take the tournament from the
 * app.Misc buffer. Picture names pass through StoredPictureAddress on the way to the page.
 */
#include "reports/web_site/web_home_pages.h"

#include "core/app/open_data_file.h"
#include "core/output/html_writer.h"
#include "reports/result_lines/result_lines.h"
#include "reports/standings/team_ranking.h"
#include "reports/web_page_frame/web_page_frame.h"
#include "reports/web_site/web_markup.h"
#include "reports/web_site/web_site_reads.h"

#include <filesystem>

namespace reports {

std::string StoredPictureAddress(std::string_view stored)
{
    // Backslashes become "/" before anything else, because PictureAddress splits folders at "/"
    // only. For example, "logos\team a.png" ends as "images/logos/team%20a.png".
    const std::string name(kf::clip(stored));
    std::string slashed = name;
    for (char& c : slashed)
        if (c == '\\') c = '/';
    // is_absolute follows the platform's own rules, so a drive letter is also looked for by its
    // colon in second place.
    const bool fullPath = std::filesystem::path(slashed).is_absolute() || (slashed.size() > 1 && slashed[1] == ':');
    return fullPath ? PictureAddress(slashed) : "images/" + PictureAddress(slashed);
}

bool WebHomePage(core::App& app)
{
    core::FileUse team(app, app.Team);
    std::vector<TeamEntry> teams;
    {
        auto& t = app.Team;
        // The walk follows the score key, which gives the standings their order. Unlike ReadTeams,
        // it keeps a team whose abbreviation is blank.
        int code = t.set(records::TM_TMSCOREKEY);
        while (code == kf::Ok && (code = t.next()) == kf::Ok) teams.push_back({t.position(), t.rec});
        // NoRecord is the normal end of the walk, also for an empty file; another code means the
        // list is incomplete.
        if (code != kf::NoRecord) return ReportReadFailure(app, t);
    }
    return WriteWebPage(app, app.TextFileName, "Home", [&](tf::TextFile& page) {
        const records::Misc& m = app.Misc.rec;
        if (!m.LOGOFILENAME.blank()) {
            page.add("<p style=\"text-align: center\">");
            page.add("<img src=\"" + StoredPictureAddress(m.LOGOFILENAME.view()) + "\"");
            WriteWrappedText(page, "alt=\"", "Logo of " + m.NAME.str(), "\"></p>");
        }
        core::WriteHtml(app, page, core::TableHeader, "4|15%|Place|15%| |55%|Team|20%|Score");
        // The ranking carries state from row to row, so next() is called once per team, in the
        // order of the rows.
        TeamRanking ranking;
        for (const TeamEntry& t : teams) {
            const TeamPlace place = ranking.next(t.team.SCORE);
            WriteWebRow(page, {place.tied ? std::string() : place.placeText(), place.tieText(), t.team.NAME.str(),
                               PicturedCents("n-7.2", long(t.team.SCORE.scaled()))});
        }
        core::WriteHtml(app, page, core::TableEnd, "");
        page.add("<hr>");
        return true;
    });
}

bool WebPhotosPage(core::App& app)
{
    // Photos is shared by every tournament and may not exist yet: no file is no photos.
    core::FileUse photos(app, app.Photos, core::FileUse::Directly);
    struct Photo {
        std::string name, picture, caption;
    };
    std::vector<Photo> shown;
    if (app.Photos.isOpen()) {
        auto& p = app.Photos;
        const kf::Short tourney = app.Misc.rec.TOURNEYNUM;
        // The key is positioned at this tournament's number with the rest of the buffer cleared,
        // so the walk starts at its first photo.
        p.clearBuffer();
        p.rec.TOURNEYNUM = tourney;
        int code = p.setFrom(records::PHO_PICFILEKEY);
        while (code == kf::Ok && (code = p.next()) == kf::Ok && p.rec.TOURNEYNUM == tourney)
            shown.push_back({p.rec.FILENAMEWOPATH.str(), p.rec.PICTUREFILENAME.str(), p.rec.CAPTION.str()});
        // Reaching another tournament's photo ends the loop with Ok and the end of the file ends
        // it with NoRecord; neither is a failure.
        if (code != kf::Ok && code != kf::NoRecord) return ReportReadFailure(app, p);
    }
    return WriteWebPage(app, app.TextFileName, "Photos", [&](tf::TextFile& page) {
        if (shown.empty()) {
            core::WriteHtml(app, page, core::TextLine, "No Photos Available");
        } else {
            page.add("<table style=\"width: 100%; border-spacing: 20px\">");
            for (const Photo& photo : shown) {
                // The picture as its file is stored: names are case-sensitive here, and a
                // name may hold more than one dot.
                if (kf::clip(photo.picture).empty()) {
                    // A photo without a picture still gets its first cell, so the caption stays in
                    // the second column.
                    page.add("<tr><td></td>");
                } else {
                    page.add("<tr><td>");
                    page.add("<img src=\"" + StoredPictureAddress(photo.picture) + "\"");
                    WriteWrappedText(page, "alt=\"", photo.name, "\"></td>");
                }
                if (kf::clip(photo.caption).empty())
                    page.add("<td></td></tr>");  // an empty <i> is no element
                else
                    WriteWrappedText(page, "<td><i>", photo.caption, "</i></td></tr>");
            }
            page.add("</table>");
        }
        page.add("<hr>");
        return true;
    });
}

}  // namespace reports
