// The bracket sheets of every weight class printed to a PDF file, and their floor: as many
// pages of the spool line report printed to a PDF file, the cheapest pages the program prints.
#pragma once

#include "core/app/app.h"
#include "core/app/open_data_file.h"
#include "core/output/print_spool_lines.h"
#include "print/qt/pdf_output.h"
#include "printing/brackets/print_brackets.h"
#include "ui/scripted_runtime.h"

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>

#include "timings.h"

namespace bench {

constexpr std::size_t SpoolLinesPerPage = 52;

inline bool ToPdf(const print::Document& doc, const std::filesystem::path& file)
{
    const print::OutputResult written = print::writePdf(doc, file);
    if (!written) std::fprintf(stderr, "%s: %s\n", file.c_str(), written.message.c_str());
    return bool(written);
}

struct PagesToPdf {
    bool ok = false;
    double ms = 0;
    std::size_t pages = 0;
};

// PrintBrackets with Print All, the printer sheets, end to end into `file`. The caller has
// set App::PrintAllWeights and scripted "Setting up Bracket".
inline PagesToPdf BracketSheetsToPdf(core::App& app, ui::ScriptedRuntime& rt, const std::filesystem::path& file)
{
    app.BracketDisplayMode = 0;
    rt.window("Printing Report").tickUntilClosed();
    const auto start = Clock::now();
    printing::PrintBrackets(app, 1);
    if (rt.printed().empty() || !ToPdf(rt.printed().back().document, file)) return {};
    return {true, MsSince(start), rt.printed().back().document.pageCount()};
}

// The floor: `pages` pages of spooled lines through PrintSpoolLines and the preview's Print
// into `file`; the spool file is made beforehand and removed afterwards, outside the time.
inline PagesToPdf SpoolPagesToPdf(core::App& app, ui::ScriptedRuntime& rt, std::size_t pages,
                                  const std::filesystem::path& file)
{
    PagesToPdf out;
    {
        if (app.ShowBrackets.create() != kf::Ok) return {};
        core::FileUse spool(app, app.ShowBrackets);
        if (app.ShowBrackets.stream() != kf::Ok) return {};
        for (std::size_t n = 1; n <= pages * SpoolLinesPerPage; ++n) {
            app.ShowBrackets.clearBuffer();
            app.ShowBrackets.rec.NUM = kf::Short(n);
            app.ShowBrackets.rec.BIG_LINE = "  " + std::to_string(n) + "  106  Christopher Montgomery, LHS  Fall 1:45";
            if (app.ShowBrackets.add() != kf::Ok) return {};
        }
        if (app.ShowBrackets.flush() != kf::Ok) return {};
        rt.window("Generating Report").tickUntilClosed();
        rt.window("Report Preview").press("Print");
        const auto start = Clock::now();
        core::PrintSpoolLines(app);
        if (!ToPdf(rt.printed().back().document, file)) return {};
        out = {true, MsSince(start), rt.printed().back().document.pageCount()};
    }
    static_cast<void>(app.session.remove(app.ShowBrackets.name()));  // a spool left behind is made anew
    return out;
}

}  // namespace bench
