#include "core/app/tourney_numbers.h"

#include <cstdio>
#include <cstring>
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
    for (const PendingFile& f : PendingFilesOf(app, number))
        if (app.session.rename(f.pending, f.final) != kf::Ok) {
            failedFile = f.final;
            return app.session.errorCode();
        }
    // The tournament's files are in place only once their names are durable.
    if (int e = kf::syncFolder(app.dataFolder()); e != 0) {
        failedFile = app.dataFolder();
        return app.session.failFileSystem(e, std::strerror(e));
    }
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
    for (const auto& [number, f] : pending)
        (void)(made->contains(number) ? app.session.rename(f.pending, f.final) : app.session.remove(f.pending));
    app.session.ok();
}

}  // namespace core
