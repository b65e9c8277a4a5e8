// Reading and writing the two exchange pairs whole. Readers take both files to the end before
// anything is written anywhere; writers build both files beside their targets and put them in
// place together, so a failure leaves an earlier pair as it was and nothing half-written.
#pragma once

#include "entries/exchange/exchange_failure.h"
#include "entries/exchange/exchange_names.h"

#include "text/utf8.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace entries {

struct ExchangeRecords {
    std::vector<records::TeamLayout> teams;
    std::vector<records::WrestlerLayout> wrestlers;
    // What reading cut to fit its field, each as "club-wr.csv line 4: column 2 (name) cut to
    // 22 characters", in the order read.
    std::vector<std::string> cut;
};

// Every record of both files of a team/wrestler pair, in record order, as the import stores it
// (PrepareImportedTeam, PrepareImportedWrestler). The files are only read, and nobody is
// denied anything, so a pair on read-only media or held open by the roster program reads as
// well. A file that is no pair file gives the open's error.
bool ReadPairFiles(core::App& app, const ExchangePair& pair, ExchangeRecords& read, ExchangeFailure& failure);

// What a person is shown to choose how a comma-delimited pair is read, when its bytes do not
// settle it: the readings left open, the likeliest first, and the lines that read differently
// in them, each with its text in every reading (in the order of `readings`).
struct ReadingChoice {
    std::vector<text::Fallback> readings;
    struct Line {
        std::filesystem::path file;
        long number;
        std::vector<std::string> readings;
    };
    std::vector<Line> lines;
};
// The reading chosen; none when the person chose none (the import is cancelled).
using ChooseReading = std::function<std::optional<text::Fallback>(const ReadingChoice&)>;

// Every line of both files of a comma-delimited pair that carries a record, with what was cut
// to fit. A line that cannot be read stops the reading: the failure names its file, its number
// and the fault. The pair is UTF-8 when all of both files is; otherwise all of it is read in
// one single-byte encoding decided over both files, which `choose` is asked for where their
// bytes do not settle it (a failure that is `cancelled` when it chooses none). A file that is
// no text is refused saying what it is.
bool ReadCsvFiles(const ExchangePair& pair, ExchangeRecords& read, ExchangeFailure& failure, const ChooseReading& choose);

// Writes the pair's team file (records with their comments) and wrestler file, replacing an
// earlier pair of those names.
bool WritePairFiles(core::App& app, const ExchangePair& pair, const ExchangeRecords& records, ExchangeFailure& failure);

// Writes the comma-delimited pair's lines, replacing an earlier pair of those names.
bool WriteCsvFiles(core::App& app, const ExchangePair& pair, const std::vector<std::string>& teamLines,
                   const std::vector<std::string>& wrestlerLines, ExchangeFailure& failure);

}  // namespace entries
