#include "core/app/tourney_numbers.h"

#include <cstdio>
#include <regex>

namespace core {
namespace {

const std::regex& pendingPattern()
{
    static const std::regex pending(R"((.+)\.new([0-9]{3}))");
    return pending;
}

std::vector<std::filesystem::path> dataFiles(const App& app)
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(app.dataFolder(), ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    return files;
}

// Every pending file of the data folder with its number.
std::vector<std::pair<short, PendingFile>> allPendingFiles(const App& app)
{
    std::vector<std::pair<short, PendingFile>> found;
    for (const std::filesystem::path& f : dataFiles(app)) {
        const std::string name = f.filename().string();
        std::smatch m;
        if (!std::regex_match(name, m, pendingPattern())) continue;
        found.push_back({short(std::stoi(m[2].str())), {f, f.parent_path() / m[1].str()}});
    }
    return found;
}

}  // namespace

std::filesystem::path PendingFileName(const std::filesystem::path& file, short number)
{
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".new%03d", number);
    std::filesystem::path pending = file;
    pending += suffix;
    return pending;
}

void SetPendingTourneyFileNames(App& app, short number)
{
    SetTourneyFileNames(app, number);
    for (kf::FileBase* f : std::initializer_list<kf::FileBase*>{&app.Results, &app.wrestlers, &app.Weights, &app.Team, &app.xRef})
        f->setName(PendingFileName(f->name(), number));
}

std::vector<PendingFile> PendingFilesOf(const App& app, short number)
{
    std::vector<PendingFile> files;
    for (const auto& [n, f] : allPendingFiles(app))
        if (n == number) files.push_back(f);
    return files;
}

int InstallPendingFiles(App& app, short number, std::filesystem::path& failedFile)
{
    // Copied into place, never renamed: a rename's two halves can reach the disk apart (FAT and
    // exFAT), and a cut between them would lose the file under both names. Each copy is whole
    // and durable before its pending file goes, so a cut leaves one or the other.
    const std::vector<PendingFile> files = PendingFilesOf(app, number);
    for (const PendingFile& f : files)
        if (app.session.copy(f.pending, f.final) != kf::Ok) {
            failedFile = f.final;
            return app.session.errorCode();
        }
    // Every file is in place: a pending file left over is removed by the next start, which
    // finds its copy there.
    for (const PendingFile& f : files) static_cast<void>(app.session.remove(f.pending));
    static_cast<void>(kf::syncFolder(app.dataFolder()));
    return app.session.ok();
}

void RemovePendingFiles(App& app, short number)
{
    for (const PendingFile& f : PendingFilesOf(app, number)) (void)app.session.remove(f.pending);
}

std::optional<std::set<short>> MiscTourneyNumbers(App& app)
{
    std::set<short> numbers;
    const std::filesystem::path name = app.dataFolder() / app.Misc.name().filename();
    if (!kf::Session::exists(name)) return numbers;
    kf::KeyedFile<records::Misc> misc(app.session, records::MiscFile);
    misc.setName(name);
    if (misc.open(kf::ReadOnly | kf::DenyNone) != kf::Ok) return std::nullopt;
    int code = misc.set();
    while (code == kf::Ok && (code = misc.next()) == kf::Ok) numbers.insert(misc.rec.TOURNEYNUM);
    const kf::Error error = app.session.error();
    misc.close();
    if (code != kf::NoRecord) {
        app.session.fail(error);
        return std::nullopt;
    }
    app.session.ok();
    return numbers;
}

std::set<short> TourneyNumbersOfFiles(const App& app)
{
    static const std::regex tourneyFile(R"((wt|tm|xr|rtl|wrs)([0-9]{3})\.tps.*)", std::regex::icase);
    std::set<short> numbers;
    for (const std::filesystem::path& f : dataFiles(app)) {
        const std::string name = f.filename().string();
        std::smatch m;
        if (std::regex_match(name, m, tourneyFile)) numbers.insert(short(std::stoi(m[2].str())));
        if (std::regex_match(name, m, pendingPattern())) numbers.insert(short(std::stoi(m[2].str())));
    }
    return numbers;
}

void FinishPendingTourneys(App& app)
{
    const auto pending = allPendingFiles(app);
    if (pending.empty()) return;
    // Misc unreadable now (another program holds it): everything waits for the next start.
    const std::optional<std::set<short>> made = MiscTourneyNumbers(app);
    if (!made) return;
    // A file in place is whole (copies are made under a temporary name): its pending one is
    // what was left to remove. Otherwise the copy is made again, and the pending file stays
    // until it succeeds.
    for (const auto& [number, f] : pending) {
        const bool toRemove = !made->contains(number) || kf::Session::exists(f.final) ||
                              app.session.copy(f.pending, f.final) == kf::Ok;
        if (toRemove) static_cast<void>(app.session.remove(f.pending));
    }
    static_cast<void>(kf::syncFolder(app.dataFolder()));  // a removal undone is done again next time
    app.session.ok();
}

}  // namespace core
