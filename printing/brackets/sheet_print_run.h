// What a print of bracket drawings (the bracket sheets, the score sheets on the bracket) does
// around its drawing: the ShowBrackets scratch file of the print, the tournament files it reads,
// and the drawing of the current weight class or of every one in list order.
#pragma once

#include "core/app/app.h"
#include "core/app/open_data_file.h"
#include "printing/brackets/bracket_sheet_reports.h"

#include <functional>
#include <optional>
#include <vector>

namespace printing {

// The scratch file of one print: created empty for this print (use counter 1), open with
// writing denied to others and taking its lines in one stream; closed and removed on every road
// out, its counter back to 0. When it cannot be made (another station is printing), that is
// told with the error (message 30) and ok() is false.
class SheetScratchFile {
public:
    explicit SheetScratchFile(core::App& app);
    ~SheetScratchFile();
    SheetScratchFile(const SheetScratchFile&) = delete;
    SheetScratchFile& operator=(const SheetScratchFile&) = delete;

    bool ok() const { return ok_; }
    // Commits the drawn lines, so the reports read them; false after a reported failure.
    bool flush();

private:
    core::App& app_;
    bool created_ = false;
    bool ok_ = false;
};

// xRef, Weights, wrestlers and Results through their use counters for the print; a file that
// cannot be opened is told (message 30) and ok() is false.
class SheetDataFiles {
public:
    explicit SheetDataFiles(core::App& app);
    bool ok() const { return ok_; }

private:
    std::optional<core::FileUse> slots_, weights_, wrestlers_, results_;
    bool ok_ = false;
};

// How a print draws one weight class and which sheet the drawing goes on.
struct WeightClassSheet {
    std::function<int(core::App&)> draw;  // kf::Ok, or the code of a failed append
    std::function<const core::BracketSheetVariant*(const records::Weights&)> sheetFor;
    bool streamed = false;  // the four tournament files in stream mode while the drawing reads them
};

// Draws the current Weights record, or every weight class in WT:WTNUMBERKEY order when
// PrintAllWeights is 1, into the scratch file, and makes the caller's weight class current
// again. The lines of each class and their sheet; nothing after a failure, which was reported.
std::optional<std::vector<SheetRun>> DrawWeightClasses(core::App& app, const WeightClassSheet& how);

}  // namespace printing
