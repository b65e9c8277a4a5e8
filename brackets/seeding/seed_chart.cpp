/*
 * Builds the empty seeding chart and supplies the texts that go on its lines. DrawSeedChart lays
 * the chart out in memory, because an elimination chart is drawn one column at a time and several
 * columns share a line, and then adds each finished line to ShowBrackets once. Round robins get a
 * fixed pair pattern instead. The line texts end in the same rule, so a marker, an entry or a bye
 * can replace one another.
 */
#include "brackets/seeding/seed_chart.h"

#include "brackets/seeding/seeding_io.h"
#include "core/lookups/shared_lookups.h"
#include "print/code_page_437.h"
#include "ui/progress_window.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace brackets {

const std::string ChartUpperCorner = print::fromCodePage437("\xBF");
const std::string ChartLowerCorner = print::fromCodePage437("\xD9");
const std::string ChartTee = print::fromCodePage437("\xC3");
const std::string ChartVertical = print::fromCodePage437("\xB3");
const std::string ChartHorizontal = print::fromCodePage437("\xC4");

std::string ChartRule()
{
    std::string rule;
    // Appended as a string, since the converted character may take more than one byte.
    for (int i = 0; i < 30; ++i) rule += ChartHorizontal;
    return rule;
}

std::string ChartMarker(int number, bool seedSteps)
{
    char text[24];
    std::snprintf(text, sizeof text, "** %s %2d **", seedSteps ? "Seed" : "Posn", number);
    return ChartHorizontal + ChartHorizontal + text + ChartRule();
}

std::string ChartPlacement(std::string_view name, std::string_view team)
{
    return ChartHorizontal + std::string(kf::clip(name)) + " " + std::string(kf::clip(team)) + ChartRule();
}

std::string ChartForcedBye(const core::App& app)
{
    if (app.Misc.rec.FORFEITBYES != 0) return ChartHorizontal + ChartHorizontal + "* Forfeit *" + ChartRule();
    return std::string(16, ' ') + "*" + ChartRule();
}

std::string ChartEmptyLine(const core::App& app)
{
    return ChartHorizontal + ChartHorizontal + (app.Misc.rec.FORFEITBYES != 0 ? " FORFEIT " : " BYE ") + ChartRule();
}

namespace {

// A round robin's positions, drawn as the pairs 1-2, 3-4, ... that meet in its last round.
std::vector<records::ShowBrackets> roundRobinChart(int n)
{
    std::vector<records::ShowBrackets> lines(std::size_t(2 * n - 1));
    for (int i = 1; i <= 2 * n - 1; ++i) {
        records::ShowBrackets& l = lines[std::size_t(i - 1)];
        l.NUM = kf::Short(i);
        if (i % 2 == 1) l.LINE(1) = i == 1 ? ChartMarker(1, false) : ChartRule();
        switch (i % 4) {
        case 1: l.VERT(1) = ChartUpperCorner; break;
        case 2:
            l.VERT(1) = ChartTee;
            l.LINE(2) = ChartRule();
            break;
        case 3: l.VERT(1) = ChartLowerCorner; break;
        }
    }
    return lines;
}

// Column 1 of an elimination chart: the bracket lines with their first-round bouts.
void drawFirstColumn(const core::App& app, std::vector<records::ShowBrackets>& lines, int n)
{
    const bool seedSteps = app.Misc.rec.AUTOSEED != records::SeedMethod::ManualByPosition;
    for (int num = 1; num <= 2 * n - 1; ++num) {
        records::ShowBrackets& l = lines[std::size_t(num - 1)];
        if (num % 2 == 1) {
            const int p = (num + 1) / 2;
            l.VERT(1) = p % 2 == 1 ? ChartUpperCorner : ChartLowerCorner;
            if (IsForcedBye(app, p)) {
                l.LINE(1) = ChartForcedBye(app);
            } else {
                l.LINE(1) = p == 1 ? ChartMarker(1, seedSteps) : ChartRule();
                l.PRINTVERT(1) = kf::Byte(p);
            }
        } else if (num % 4 == 2) {
            l.VERT(1) = ChartTee;
            l.LINE(2) = ChartRule();
        }
    }
}

// Column c (2 or more): the bouts of round c, each joining two entry lines of column c.
void drawColumn(std::vector<records::ShowBrackets>& lines, int n, int c)
{
    const int half = 1 << (c - 1);
    const int span = half * 2;
    bool upper = true;     // the next entry line is the upper one of its bout
    bool between = false;  // inside a bout: below its upper entry line, above its lower one
    for (int num = half; num <= 2 * n - half; ++num) {
        records::ShowBrackets& l = lines[std::size_t(num - 1)];
        const int m = num % span;
        if (m == half) {
            l.VERT(c) = upper ? ChartUpperCorner : ChartLowerCorner;
            between = upper;
            upper = !upper;
        } else if (between) {
            if (m == 0) {
                l.VERT(c) = ChartTee;
                l.LINE(c + 1) = ChartRule();
            } else {
                l.VERT(c) = ChartVertical;
            }
        }
    }
}

}  // namespace

bool DrawSeedChart(core::App& app)
{
    ui::ProgressWindow progress(app.rt, "Preparing Seeds ...", "Placing Wrestlers", {.cancel = false, .bar = true});
    progress.open();
    const int n = core::FormatBracketSize(app);
    std::vector<records::ShowBrackets> lines;
    if (records::IsRoundRobinFormat(app.Weights.rec.FORMATNAME.view())) {
        lines = roundRobinChart(n);
    } else {
        // A bracket size of 0 gives no lines rather than a negative count.
        lines.resize(std::size_t(std::max(0, 2 * n - 1)));
        // Blank lines are numbered and stored too, so that every line number of the chart has a
        // record.
        for (std::size_t i = 0; i < lines.size(); ++i) lines[i].NUM = kf::Short(i + 1);
        drawFirstColumn(app, lines, n);
        int rounds = 0;
        while ((2 << rounds) <= n) ++rounds;  // log2 n: 2 for 4 lines up to 6 for 64
        for (int c = 2; c <= rounds; ++c) {
            // The value doubles with each column: for n = 8 it is 31 at column 2 and 62 at column
            // 3.
            progress.setPercent(std::min(100, 125 * (1 << (c - 1)) / n));
            progress.display();
            drawColumn(lines, n, c);
        }
    }
    for (const records::ShowBrackets& line : lines) {
        app.ShowBrackets.rec = line;
        if (app.ShowBrackets.add() != kf::Ok) {
            // The progress window is closed before the message is shown.
            progress.close();
            return AddFailed(app);
        }
    }
    static_cast<void>(app.ShowBrackets.set(records::SHO_SHOWKEY));  // placing only: the chart's reads report
    progress.close();
    return true;
}

}  // namespace brackets
