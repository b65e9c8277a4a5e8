#include "entries/exchange/exchange_files.h"

#include "entries/exchange/comma_exchange.h"
#include "entries/exchange/files_together.h"
#include "entries/exchange/imported_values.h"
#include "keyedfile/damaged_field.h"
#include "text/fallback_choice.h"

#include <algorithm>
#include <optional>

namespace entries {
namespace {

template <class R>
bool readAll(core::App& app, const kf::FileDecl& decl, const std::filesystem::path& file, std::vector<R>& out,
             ExchangeFailure& failure, std::string (*prepare)(R&))
{
    kf::KeyedFile<R> source(app.session, decl);
    source.setName(file);
    if (source.open(kf::ReadOnly | kf::DenyNone) != kf::Ok || source.set() != kf::Ok) {
        failure = KeyedFileFailure(app, file);
        return false;
    }
    // Room for every record at once: growing a vector of thousands of records copies them again
    // and again, into fresh memory each time.
    if (const long long count = source.records(); count > 0) out.reserve(out.size() + std::size_t(count));
    int e;
    long number = 1;  // of the record being read
    for (; (e = source.next()) == kf::Ok; ++number) {
        R record = source.rec;
        if (const std::string fault = prepare(record); !fault.empty()) {
            failure = {"Record " + std::to_string(number) + ": " + fault, file};
            return false;
        }
        out.push_back(std::move(record));
    }
    if (e == kf::NoRecord) return true;
    const std::optional<kf::DamagedField> damaged = kf::DamagedFieldOf(app.session.error());
    failure = KeyedFileFailure(app, file);
    // A stored value that does not fit its field is told of the record as the user counts
    // them, from 1 (the file's record positions start at 2), as the other refusals are.
    if (damaged)
        failure.error = "Record " + std::to_string(number) + ": " + damaged->name + " holds " +
                        (damaged->value.empty() ? std::string() : "\"" + damaged->value + "\", ") +
                        "a value that does not fit it";
    return false;
}

template <class R>
bool readLines(tf::TextFile& source, std::vector<R>& out, std::vector<std::string>& cut, ExchangeFailure& failure,
               CsvRead (*read)(std::string_view, R&, std::string&, bool, std::vector<std::string>*))
{
    const std::filesystem::path& file = source.name();
    int e;
    for (long number = 1; (e = source.next()) == tf::Ok; ++number) {
        R record{};
        std::string fault;
        std::vector<std::string> cutHere;
        // A record is at most a line of the text file: the rest of a longer one would be lost.
        const CsvRead r =
            source.lineCut ? CsvRead::Fault : read(source.line, record, fault, source.lineEnded, &cutHere);
        if (source.lineCut) fault = "longer than " + std::to_string(tf::MaxLineChars) + " characters";
        if (r == CsvRead::Record) out.push_back(std::move(record));
        for (const std::string& c : cutHere)
            cut.push_back(file.filename().string() + " line " + std::to_string(number) + ": " + c);
        if (r == CsvRead::Fault) {
            failure = {"Line " + std::to_string(number) + ": " + fault, file};
            return false;
        }
    }
    if (e == tf::NoRecord) return true;
    failure = TextFileFailure(source.error(), file);
    return false;
}

bool opened(tf::TextFile& source, const std::filesystem::path& file, ExchangeFailure& failure)
{
    source.setName(file);
    if (source.open() != tf::Ok) {
        failure = TextFileFailure(source.error(), file);
        return false;
    }
    if (source.notText().empty()) return true;
    failure = {"This file is not comma-delimited text: it is " + source.notText() +
                   ". Save it from the spreadsheet as CSV UTF-8 (comma-delimited) and import that.",
               file};
    return false;
}

// The lines of both files that read differently in the readings left open, each in every one.
ReadingChoice choiceOf(const std::vector<text::Fallback>& readings, const tf::TextFile& team,
                       const tf::TextFile& wrestler)
{
    ReadingChoice choice{readings, {}};
    for (const tf::TextFile* f : {&team, &wrestler}) {
        for (const tf::EncodingEvidence::Line& l : f->encodingEvidence().lines) {
            ReadingChoice::Line line{f->name(), l.number, {}};
            for (const text::Fallback r : readings) line.readings.push_back(text::fromFallback(l.bytes, r));
            // A reading offered alone is shown whole, to be taken or not.
            if (readings.size() == 1 || std::any_of(line.readings.begin(), line.readings.end(),
                                                    [&](const std::string& r) { return r != line.readings.front(); }))
                choice.lines.push_back(std::move(line));
        }
    }
    return choice;
}

// One encoding for both files, decided over all of their lines that are not ASCII: the two
// files of a pair come from one program. UTF-8 is one of the readings when all of both files is
// valid UTF-8, judged like the others: a Mac's ’É are valid UTF-8 too. Where the bytes do not
// settle the reading, the person chooses between those they leave open; false when none is
// chosen.
bool oneEncoding(tf::TextFile& team, tf::TextFile& wrestler, const ChooseReading& choose, bool& cancelled)
{
    cancelled = false;
    const tf::EncodingEvidence &t = team.encodingEvidence(), &w = wrestler.encodingEvidence();
    std::vector<std::string_view> lines;
    for (const tf::EncodingEvidence* e : {&t, &w})
        for (const tf::EncodingEvidence::Line& l : e->lines) lines.push_back(l.bytes);
    if (lines.empty()) return true;
    const text::FallbackJudgement judged = text::judgeFallbacks(lines, t.utf8 && w.utf8);
    std::optional<text::Fallback> chosen = judged.settled;
    if (!chosen) chosen = choose(choiceOf(judged.choices, team, wrestler));
    if (!chosen) {
        cancelled = true;
        return false;
    }
    team.setFallback(chosen);
    wrestler.setFallback(chosen);
    return true;
}

// Creates the file anew and adds the records in one stream.
template <class R>
bool writeAll(core::App& app, const kf::FileDecl& decl, const std::filesystem::path& file, const std::vector<R>& records,
              ExchangeFailure& failure)
{
    kf::KeyedFile<R> target(app.session, decl);
    target.setName(file);
    bool written = target.create() == kf::Ok && target.open(kf::ReadWrite | kf::DenyAll) == kf::Ok &&
                   target.stream() == kf::Ok;
    for (std::size_t i = 0; written && i < records.size(); ++i) {
        target.rec = records[i];
        written = target.add() == kf::Ok;
    }
    written = written && target.flush() == kf::Ok;
    if (!written) failure = KeyedFileFailure(app, file);
    // A close that fails after a failure has nothing to add.
    if (target.close() != kf::Ok && written) {
        failure = KeyedFileFailure(app, file);
        written = false;
    }
    return written;
}

bool writeLines(const std::filesystem::path& file, const std::vector<std::string>& lines, ExchangeFailure& failure)
{
    tf::TextFile target;
    target.setName(file);
    bool written = target.create() == tf::Ok;
    for (std::size_t i = 0; written && i < lines.size(); ++i) written = target.add(lines[i]) == tf::Ok;
    // close() reports the first failure of the file and keeps nothing after one.
    if (target.close() != tf::Ok) written = false;
    if (!written) failure = TextFileFailure(target.error(), file);
    return written;
}

bool named(ExchangeFailure& failure, const std::filesystem::path& target)
{
    failure.file = target;
    return false;
}

}  // namespace

bool ReadPairFiles(core::App& app, const ExchangePair& pair, ExchangeRecords& read, ExchangeFailure& failure)
{
    return readAll(app, records::PairTeamFile, pair.team, read.teams, failure, PrepareImportedTeam) &&
           readAll(app, records::PairWrestlerFile, pair.wrestler, read.wrestlers, failure, PrepareImportedWrestler);
}

bool ReadCsvFiles(const ExchangePair& pair, ExchangeRecords& read, ExchangeFailure& failure, const ChooseReading& choose)
{
    tf::TextFile team, wrestler;
    bool cancelled = false;
    if (!opened(team, pair.team, failure) || !opened(wrestler, pair.wrestler, failure)) return false;
    if (!oneEncoding(team, wrestler, choose, cancelled)) {
        failure = {};
        failure.cancelled = true;
        return false;
    }
    return readLines(team, read.teams, read.cut, failure, ReadCsvTeamLine) &&
           readLines(wrestler, read.wrestlers, read.cut, failure, ReadCsvWrestlerLine);
}

bool WritePairFiles(core::App& app, const ExchangePair& pair, const ExchangeRecords& records, ExchangeFailure& failure)
{
    FilesTogether together(app, pair.team.parent_path(), "export");
    if (!together.begin(failure)) return false;
    // A failure is the target's, whatever name it was being written under.
    if (!writeAll(app, records::PairTeamFile, together.replacement(pair.team), records.teams, failure))
        return named(failure, pair.team);
    if (!writeAll(app, records::PairWrestlerFile, together.replacement(pair.wrestler), records.wrestlers, failure))
        return named(failure, pair.wrestler);
    return together.commit(failure);
}

bool WriteCsvFiles(core::App& app, const ExchangePair& pair, const std::vector<std::string>& teamLines,
                   const std::vector<std::string>& wrestlerLines, ExchangeFailure& failure)
{
    FilesTogether together(app, pair.team.parent_path(), "export");
    if (!together.begin(failure)) return false;
    if (!writeLines(together.replacement(pair.team), teamLines, failure)) return named(failure, pair.team);
    if (!writeLines(together.replacement(pair.wrestler), wrestlerLines, failure)) return named(failure, pair.wrestler);
    return together.commit(failure);
}

}  // namespace entries
