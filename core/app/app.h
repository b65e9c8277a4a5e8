// The program's state: what every procedure receives. One record buffer and one use counter
// per data file, the file names, the request and response codes, the open tournament and
// the few flags procedures pass to each other. Nothing of it lives in static variables, so a
// test builds a fresh App on a temporary folder.
#pragma once

#include "keyedfile/keyedfile.h"
#include "core/records/boutcard_layout.h"
#include "core/records/format_layout.h"
#include "core/records/misc_layout.h"
#include "core/records/photos_layout.h"
#include "core/records/results_layout.h"
#include "core/records/seeds_layout.h"
#include "core/records/show_brackets_layout.h"
#include "core/records/team_layout.h"
#include "core/records/weights_layout.h"
#include "core/records/wrestler_layout.h"
#include "core/records/xref_layout.h"
#include "core/app/weight_class_cache.h"
#include "ui/runtime.h"

#include <filesystem>
#include <string>

namespace core {

// A data file with its use counter: opened when the counter leaves 0, closed when it returns.
template <class R>
class DataFile : public kf::KeyedFile<R> {
public:
    using kf::KeyedFile<R>::KeyedFile;
    long useCount = 0;
};

// The details of a failed file operation, kept for the next standard message.
struct KeptError {
    int code = 0;
    std::string text;
    int fileCode = 0;
    std::string fileText;
};

enum RequestCodes : long { InsertRecord = 1, ChangeRecord = 2, DeleteRecord = 3, SelectRecord = 4 };
enum ResponseCodes : long { RequestCompleted = 1, RequestCancelled = 2 };

struct App {
    // Its session's writes stop while another station's move of files into their folder is unfinished.
    explicit App(ui::Runtime& runtime);
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    ui::Runtime& rt;
    kf::Session session;

    // The data files, named by their labels; each name() is the file's name variable.
    DataFile<records::Misc> Misc{session, records::MiscFile};
    DataFile<records::Results> Results{session, records::ResultsFile};
    DataFile<records::WrestlerLayout> wrestlers{session, records::WrestlersFile};
    DataFile<records::Weights> Weights{session, records::WeightsFile};
    DataFile<records::TeamLayout> Team{session, records::TeamFile};
    DataFile<records::XRef> xRef{session, records::XRefFile};
    DataFile<records::FormatLayout> Formats{session, records::FormatsFile};
    DataFile<records::ShowBrackets> ShowBrackets{session, records::ShowBracketsFile};
    DataFile<records::Seeds> Seeds{session, records::SeedsFile};
    DataFile<records::BoutCard> BoutCard{session, records::BoutCardFile};
    DataFile<records::TeamLayout> Imp_Team{session, records::ImpTeamFile};
    DataFile<records::ImpWrestlerLayout> Imp_Wrs{session, records::ImpWrsFile};
    DataFile<records::Photos> Photos{session, records::PhotosFile};

    // The program folder: the folder current at start, absolute.
    std::filesystem::path ProgramFolder;
    // Where the program's own files are (the delivered format catalogue, its icon and its
    // manual): the folder of the executable.
    std::filesystem::path ShippedFolder;
    // Names chosen in dialogs: the text file, the custom format file, the exchanged pair.
    std::filesystem::path TextFileName, CustomFormatFileName, KrvTeamFileName, KrvWrestlerFileName;

    long OpenTourneyPointer = 0;  // record position of the open tournament's Misc record
    short DataVersion = 0;
    long RequestCode = 0;
    long ResponseCode = 0;
    KeptError keptError;
    WeightClassCache weightClasses;  // while an action holds CachedWeightClasses

    // Key values of the records being edited, as they were before the edit: a save compares
    // them to carry a new value into the wrestlers that point to the record.
    std::string WeightKeySnapshot;
    std::string TeamKeySnapshot;
    std::string ImportTeamKeySnapshot;

    std::string VersionText;
    std::string ShownTourneyName;
    records::Misc TourneyInfoDitto;  // the record as Tourney Info last completed it: its ditto key's source
    std::string WebSiteName;
    kf::Byte BracketDisplayMode = 0;  // 1: bracket sheets go to the screen
    kf::Byte PrintAllWeights = 0;
    kf::Byte AutoQueue = 0;
    kf::Byte ImportDirection = 0;  // 1: a pre-entry wrestler into a bye; 0: a wrestler back to the pre-entry file
    long OutputChoice = 0;
    ui::PrinterSettings Printer;  // chosen in File > Print Setup; printed output goes to it

    std::filesystem::path dataFolder() const { return ProgramFolder / "data"; }
};

// Clears the file names, the request and response codes and every record buffer.
void InitGlobalData(App& app);

// Names the shared data files after the program folder (set once at start, and again by a
// restore).
void SetSharedFileNames(App& app);

// The name of one of a tournament's five files: the data folder, a stem ("rtl", "wrs", "wt",
// "tm", "xr"), the number in three digits and ".TPS".
std::filesystem::path TourneyFilePath(const App& app, const std::string& stem, short number);

// Closes the five files of a tournament (their use counters stay as they are) and names them
// for tournament `number`.
void SetTourneyFileNames(App& app, short number);

// The lowest tournament number that neither a Misc record nor any file of the data folder
// uses; 0, after a notice, when the numbers 1 to 999 are all taken or Misc cannot be read.
short NextFreeTourneyNumber(App& app);

}  // namespace core
