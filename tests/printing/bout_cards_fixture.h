// A built tournament whose first-round lines hold real wrestlers of real teams, and the bout-card
// file with its one record, for the bout-card commands. Wrestler n of a class is named
// "<class> Wrestler <n>", carries the comment "Comment <n>", the seed number n and team
// "T<n mod 3>" and stands on line n; the teams are named "Team Zero" .. "Team Two".
#pragma once

#include "core/app/open_data_file.h"
#include "print/document.h"
#include "printing/bout_cards/bout_card_layouts.h"
#include "results/queue/start_tourney.h"
#include "results_fixture.h"

#include <optional>
#include <string>
#include <vector>

namespace cards_test {

inline const char* const kPrinting = "Printing Report";

class BoutCardsTest : public results_test::ResultsTest {
protected:
    // The classes built and every line of each elimination bracket filled; the Misc buffer
    // holds the tournament.
    void seed(const std::vector<std::pair<std::string, std::string>>& classes,
              kf::Byte status = records::TourneyStatus::ReadyToEnterResults)
    {
        build(classes, status);
        {
            core::FileUse teams(app, app.Team);
            const char* names[] = {"Team Zero", "Team One", "Team Two"};
            for (int t = 0; t < 3; ++t) {
                app.Team.clearBuffer();
                app.Team.rec.NAME = names[t];
                app.Team.rec.ABBRV = "T" + std::to_string(t);
                ASSERT_EQ(app.Team.add(), kf::Ok);
            }
        }
        // Streamed: a durable write per wrestler and slot would make the tests slow.
        core::FileUse wrestlers(app, app.wrestlers), slots(app, app.xRef);
        ASSERT_EQ(app.wrestlers.stream(), kf::Ok);
        ASSERT_EQ(app.xRef.stream(), kf::Ok);
        for (const auto& [cls, format] : classes) {
            const int lines = std::stoi(format.substr(0, 2));
            for (int n = 1; n <= lines; ++n) {
                app.wrestlers.clearBuffer();
                app.wrestlers.rec.WEIGHT = cls;
                app.wrestlers.rec.NAME = cls + " Wrestler " + std::to_string(n);
                app.wrestlers.rec.TEAM = "T" + std::to_string(n % 3);
                app.wrestlers.rec.COMMENT = "Comment " + std::to_string(n);
                app.wrestlers.rec.SD_MANUAL = kf::Byte(n);
                ASSERT_EQ(app.wrestlers.add(), kf::Ok);
                setSlot(cls, (n + 1) / 2, records::SideOfLine(n), kf::Long(app.wrestlers.position()),
                        "T" + std::to_string(n % 3));
            }
        }
        ASSERT_EQ(app.wrestlers.flush(), kf::Ok);
        ASSERT_EQ(app.xRef.flush(), kf::Ok);
        core::FileUse misc(app, app.Misc);
        ASSERT_EQ(app.Misc.getAt(app.OpenTourneyPointer), kf::Ok);
        app.Misc.rec.DATE = "March 2, 2024";
        app.Misc.rec.USERDEFINED = "UserDef";
        ASSERT_EQ(app.Misc.put(), kf::Ok);
    }

    // The bout-card file as start-up leaves it, holding `card`.
    void makeCardFile(const records::BoutCard& card = records::DefaultBoutCard())
    {
        kf::KeyedFile<records::BoutCard> f(app.session, records::BoutCardFile);
        f.setName(app.BoutCard.name());
        ASSERT_EQ(f.create(), kf::Ok);
        ASSERT_EQ(f.open(kf::Standard), kf::Ok);
        f.rec = card;
        ASSERT_EQ(f.add(), kf::Ok);
        ASSERT_EQ(f.position(), records::BoutCardRecordPosition);
        ASSERT_EQ(f.close(), kf::Ok);
        app.BoutCard.rec = card;
    }

    // The stored bout-card records, read through a session of their own.
    std::vector<records::BoutCard> storedCards()
    {
        kf::Session session;
        kf::KeyedFile<records::BoutCard> f(session, records::BoutCardFile);
        f.setName(app.BoutCard.name());
        std::vector<records::BoutCard> out;
        if (f.open(kf::ReadOnly | kf::DenyNone) != kf::Ok) return out;
        EXPECT_EQ(f.set(), kf::Ok);
        while (f.next() == kf::Ok) out.push_back(f.rec);
        return out;
    }
    records::BoutCard storedCard()
    {
        const std::vector<records::BoutCard> all = storedCards();
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? records::BoutCard{} : all.front();
    }

    // The bout numbers that the printed cards show, in print order (a page each).
    std::vector<std::string> printedBouts(printing::CardLayout layout = printing::CardLayout::F1Landscape)
    {
        std::vector<std::string> bouts;
        for (const ui::ScriptedRuntime::Printed& p : ui.printed())
            for (const print::Page& page : p.document.pages) bouts.push_back(boutOn(page, layout));
        return bouts;
    }

    // The bout number where the layout prints it.
    static std::string boutOn(const print::Page& page, printing::CardLayout layout)
    {
        records::BoutCard probe;
        probe.MATCHNUM = 7777;
        const print::Page shown = printing::BoutCardPage(layout, printing::CardUse::Card, probe, {});
        for (const print::TextItem* t : shown.texts())
            if (t->text == "7,777")
                if (const print::TextItem* at = page.textAt(t->box.topLeft())) return at->text;
        return "";
    }

    // The number of cards of a command: their progress windows tick until closed.
    void cardsToPrint(int cards)
    {
        for (int i = 0; i < cards; ++i) ui.window(kPrinting).tickUntilClosed();
    }

    // The start confirmation and its progress window.
    void expectStart()
    {
        ui.message("Start Tourney").answer(ui::Ok);
        ui.window("Progress ...");
    }

    // The number of every queued bout, in stored order.
    std::vector<int> queuedBouts()
    {
        std::vector<int> bouts;
        for (const auto& [position, r] : snapshot().results)
            if (r.INQUEUE == 1) bouts.push_back(r.BIGMATCH);
        return bouts;
    }
};

}  // namespace cards_test
